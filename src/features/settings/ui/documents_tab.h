#pragma once

#include "core/widgets/close_guard.h"
#include "features/settings/ui/profile_section.h"

#include <QCoroTask>

class AppChoiceField;
class AppLabel;
class AppMultiLineField;
class BusyButton;
class Container;
class QPushButton;
class SaveFailureRow;

// The documents tab's form: the language of the order document and the agreement printed
// under the order. A profile stores no agreement title or text while they are the defaults,
// so the default text follows a new company name.
class DocumentsForm final : public ProfileForm, public CloseGuard {
    Q_OBJECT
public:
    DocumentsForm(Container& container, const WorkspaceProfile& profile, QWidget* parent = nullptr);

    void setProfile(const WorkspaceProfile& profile) override;
    // Typed and not saved: the fields differ from the stored profile.
    [[nodiscard]] bool holdsUnsavedWork() const override;
    // Shows this tab and asks whether the typed text may go.
    QFuture<bool> mayClose() override;

    [[nodiscard]] AppChoiceField* language() const { return language_; }
    [[nodiscard]] AppMultiLineField* title() const { return title_; }
    [[nodiscard]] AppMultiLineField* text() const { return text_; }
    [[nodiscard]] QPushButton* restoreButton() const { return restore_; }
    [[nodiscard]] BusyButton* saveButton() const { return save_; }

private:
    void retranslate();
    void restoreDefault();
    void setSaving(bool saving);
    QCoro::Task<> save();

    Container& container_;
    WorkspaceProfile profile_;
    AppChoiceField* language_;
    AppLabel* note_;
    AppMultiLineField* title_;
    AppMultiLineField* text_;
    SaveFailureRow* failure_;
    QPushButton* restore_;
    BusyButton* save_;
    bool saving_ = false;
};

// The documents tab's body.
[[nodiscard]] ProfileSection* makeDocumentsTab(Container& container, QWidget* parent = nullptr);
