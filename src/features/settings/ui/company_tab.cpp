/*
 * Edits the company part of the workspace profile in a form filled once from the stored profile. A
 * save checks the fields, locks them, and hands the profile saves a function that puts the typed
 * values into the newest profile. The form keeps its own copy of the stored profile, which
 * setProfile renews and holdsUnsavedWork compares with the fields. The tab function at the end
 * wraps the form in a ProfileSection, which creates it through a factory.
 */
#include "features/settings/ui/company_tab.h"

#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/retranslate.h"
#include "features/profile/domain/profile_saves.h"
#include "core/money.h"
#include "core/validation.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/field_error_text.h"
#include "features/profile/ui/workspace_profile_fields.h"
#include "features/settings/domain/settings_tab.h"
#include "features/settings/ui/busy_button.h"
#include "features/settings/ui/save_failure_row.h"
#include "l10n/app_localizations.h"

#include <QCoroTask>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Given both to the check and to the error text, so the limit a user reads is the one applied.
constexpr int phoneMax = 32;

}  // namespace

CompanyForm::CompanyForm(Container& container, const WorkspaceProfile& profile, QWidget* parent)
    : ProfileForm(parent), container_(container), profile_(profile)
{
    setObjectName(QStringLiteral("companyForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    fields_ = new WorkspaceProfileFields(false, this);
    fields_->userName()->setText(profile.userName);
    fields_->companyName()->setText(profile.companyName);
    fields_->address()->setText(profile.companyAddress);
    column->addWidget(fields_);
    column->addSpacing(16);

    phone_ = new AppTextField(QString(), this);
    phone_->setObjectName(QStringLiteral("companyPhone"));
    phone_->input()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone_->setText(profile.companyPhone.value_or(QString()));
    // Looks the texts up on each run, so the message comes in the language then shown; retranslate
    // relies on this.
    phone_->setValidator([this](const QString& text) {
        return fieldErrorText(AppLocalizations::of(this), validateOptional(text, phoneMax), phoneMax);
    });
    column->addWidget(phone_);
    column->addSpacing(16);

    vat_ = new AppTextField(QString(), this);
    vat_->setObjectName(QStringLiteral("companyVat"));
    vat_->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    vat_->setText(formatVatPercent(profile.vatBasisPoints));
    // No value means valid here: the text passes exactly when it can be read as a percentage.
    vat_->setValidator([this](const QString& text) -> std::optional<QString> {
        if (parseVatPercent(text)) {
            return std::nullopt;
        }
        return AppLocalizations::of(this).profileVatInvalid();
    });
    column->addWidget(vat_);

    failure_ = new SaveFailureRow(QStringLiteral("companySaveError"), this);
    column->addWidget(failure_);
    column->addSpacing(24);

    save_ = new BusyButton(BusyButton::SpinnerPlace::label, this);
    save_->setObjectName(QStringLiteral("companySave"));
    setAppButtonKind(save_, AppButtonKind::filled);
    column->addWidget(save_, 0, Qt::AlignRight);

    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(fields_, &WorkspaceProfileFields::submitted, this, [this] { save(); });
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void CompanyForm::setProfile(const WorkspaceProfile& profile)
{
    // What the user typed stays; a save builds on the newest profile itself.
    profile_ = profile;
}

// While a save runs the typed values are already on their way to the store, so they do not count
// as unsaved.
bool CompanyForm::holdsUnsavedWork() const
{
    if (saving_) {
        return false;
    }
    // Compares in the form in which save stores the values: spaces around a name are no change,
    // and an empty phone equals none. The rate is compared as a number, so another spelling of the
    // same rate is no change, while text that cannot be read gives no value and always differs.
    return fields_->userName()->text().trimmed() != profile_.userName ||
           fields_->companyName()->text().trimmed() != profile_.companyName ||
           fields_->address()->text().trimmed() != profile_.companyAddress ||
           emptyToNull(phone_->text()) != profile_.companyPhone ||
           parseVatPercent(vat_->text()) != std::optional<qint64>(profile_.vatBasisPoints);
}

QFuture<bool> CompanyForm::mayClose()
{
    // The form's tab is brought to the front first, so the user sees the text the question is
    // about.
    container_.read(settingsTabProvider).setState(SettingsTab::company);
    return confirmDiscard(this);
}

void CompanyForm::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    phone_->setLabel(texts.profilePhoneLabel());
    phone_->setHelpText(texts.profilePhoneHelp());
    vat_->setLabel(texts.profileVatLabel());
    vat_->setHelpText(texts.profileVatHelp());
    for (AppTextField* field : {phone_, vat_}) {
        // Only a field already showing an error is checked again, to translate its message.
        // Checking the others would show errors the user has not caused yet by saving.
        if (field->errorText()) {
            field->validate();
        }
    }
    save_->setLabel(texts.settingsSave());
}

void CompanyForm::setSaving(bool saving)
{
    // Also read by save and holdsUnsavedWork, so flag and controls have to change together.
    saving_ = saving;
    fields_->setEnabled(!saving);
    phone_->setEnabled(!saving);
    vat_->setEnabled(!saving);
    save_->setBusy(saving);
}

QCoro::Task<> CompanyForm::save()
{
    // The button is not the only way in: the shared fields' submitted signal leads here too.
    if (saving_) {
        co_return;
    }
    bool valid = fields_->validate();
    // validate() stands before the && so that it runs even when an earlier field failed. With an
    // invalid name, valid is false, yet phone and rate are still checked and show their own
    // errors.
    valid = phone_->validate() && valid;
    valid = vat_->validate() && valid;
    if (!valid) {
        co_return;
    }
    // The form may be closed during the wait; this pointer then becomes null.
    const QPointer<CompanyForm> self(this);
    setSaving(true);
    failure_->showFailure(std::nullopt);
    // Copied into locals before the wait. The function below captures these values and not the
    // form, so it still works after the form is gone.
    const QString userName = fields_->userName()->text().trimmed();
    const QString companyName = fields_->companyName()->text().trimmed();
    const QString address = fields_->address()->text().trimmed();
    const std::optional<QString> phone = emptyToNull(phone_->text());
    // The rate has just passed its validator, so the 0 is not expected to be used.
    const qint64 vat = parseVatPercent(vat_->text()).value_or(0);
    QCoro::Task<std::optional<StorageCause>> saving = container_.read(workspaceProfileSavesProvider).saveForForm(
        container_,
        [=](const WorkspaceProfile& newest) {
            // Starts from the newest profile and sets only this form's values, so a document
            // language or agreement stored meanwhile is kept.
            WorkspaceProfile next = newest;
            next.userName = userName;
            next.companyName = companyName;
            next.companyAddress = address;
            next.companyPhone = phone;
            next.vatBasisPoints = vat;
            return next;
        },
        "CompanyForm::save");
    const std::optional<StorageCause> failure = co_await saving;
    // After the wait no member may be touched before this test.
    if (!self) {
        co_return;
    }
    // An empty failure clears the row, so success and failure take the same path.
    self->failure_->showFailure(failure);
    self->setSaving(false);
    if (!failure) {
        showSnackBar(self, AppLocalizations::of(self).settingsSaved());
    }
}

// The factory holds the container by reference, so the container has to outlive the section. The
// form's parent is the widget the section passes in, not the section named here.
ProfileSection* makeCompanyTab(Container& container, QWidget* parent)
{
    auto* section = new ProfileSection(
        container, true,
        [&container](const WorkspaceProfile& profile, QWidget* place) -> ProfileForm* {
            return new CompanyForm(container, profile, place);
        },
        parent);
    section->setObjectName(QStringLiteral("companyTab"));
    return section;
}
