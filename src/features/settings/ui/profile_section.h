#pragma once

#include "features/profile/domain/workspace_profile.h"

#include <QWidget>

#include <functional>
#include <optional>

class Container;
class ErrorBanner;
class QPushButton;
class QStackedLayout;

// A form over the shop's profile. Made once, on the first profile; later profiles (a reload
// after a save here or in the other tab) are handed to it and never rebuild it.
class ProfileForm : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setProfile(const WorkspaceProfile& profile) = 0;
};

// A tab body that watches the profile: a spinner while the first load runs, the load error
// (with a retry when asked for) when it failed, else the form.
class ProfileSection final : public QWidget {
    Q_OBJECT
public:
    using FormMaker = std::function<ProfileForm*(const WorkspaceProfile& profile, QWidget* parent)>;

    ProfileSection(Container& container, bool withRetry, FormMaker makeForm, QWidget* parent = nullptr);

    [[nodiscard]] ProfileForm* form() const { return form_; }

private:
    void refresh();

    Container& container_;
    FormMaker makeForm_;
    QStackedLayout* pages_;
    QWidget* loading_;
    QWidget* failed_;
    ErrorBanner* failedBanner_;
    QPushButton* retry_ = nullptr;
    ProfileForm* form_ = nullptr;
};
