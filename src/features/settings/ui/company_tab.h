#pragma once

#include "core/app_failure.h"
#include "features/settings/ui/profile_section.h"

#include <QCoroTask>

class AppTextField;
class BusyButton;
class Container;
class ErrorBanner;
class WorkspaceProfileFields;

// The company tab's form: the shared profile fields, the phone and the VAT rate of new orders.
class CompanyForm final : public ProfileForm {
    Q_OBJECT
public:
    CompanyForm(Container& container, const WorkspaceProfile& profile, QWidget* parent = nullptr);

    void setProfile(const WorkspaceProfile& profile) override;

    [[nodiscard]] WorkspaceProfileFields* fields() const { return fields_; }
    [[nodiscard]] AppTextField* phone() const { return phone_; }
    [[nodiscard]] AppTextField* vat() const { return vat_; }
    [[nodiscard]] BusyButton* saveButton() const { return save_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void setSaving(bool saving);
    void setSaveError(bool shown);
    QCoro::Task<> save();

    Container& container_;
    WorkspaceProfileFields* fields_;
    AppTextField* phone_;
    AppTextField* vat_;
    QWidget* errorRow_;
    ErrorBanner* error_;
    BusyButton* save_;
    bool saving_ = false;
    StorageCause saveCause_ = StorageCause::storage;
};

// The company tab's body.
[[nodiscard]] ProfileSection* makeCompanyTab(Container& container, QWidget* parent = nullptr);
