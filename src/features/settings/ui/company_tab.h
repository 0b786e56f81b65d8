#pragma once

#include "core/widgets/close_guard.h"
#include "features/settings/ui/profile_section.h"

#include <QCoroTask>

class AppTextField;
class BusyButton;
class Container;
class SaveFailureRow;
class WorkspaceProfileFields;

// The company tab's form: the shared profile fields, the phone and the VAT rate of new orders.
class CompanyForm final : public ProfileForm, public CloseGuard {
    Q_OBJECT
public:
    CompanyForm(Container& container, const WorkspaceProfile& profile, QWidget* parent = nullptr);

    void setProfile(const WorkspaceProfile& profile) override;
    // Typed and not saved: the fields differ from the stored profile.
    [[nodiscard]] bool holdsUnsavedWork() const override;
    // Shows this tab and asks whether the typed text may go.
    QFuture<bool> mayClose() override;

    [[nodiscard]] WorkspaceProfileFields* fields() const { return fields_; }
    [[nodiscard]] AppTextField* phone() const { return phone_; }
    [[nodiscard]] AppTextField* vat() const { return vat_; }
    [[nodiscard]] BusyButton* saveButton() const { return save_; }

private:
    void retranslate();
    void setSaving(bool saving);
    QCoro::Task<> save();

    Container& container_;
    WorkspaceProfile profile_;
    WorkspaceProfileFields* fields_;
    AppTextField* phone_;
    AppTextField* vat_;
    SaveFailureRow* failure_;
    BusyButton* save_;
    bool saving_ = false;
};

// The company tab's body.
[[nodiscard]] ProfileSection* makeCompanyTab(Container& container, QWidget* parent = nullptr);
