/*
 * Edits the document language and the agreement's title and text in a form over the stored
 * profile. A stored title or text may be missing, which means the default: the form shows the
 * default in its place, and unlessDefault turns it back into none for saving and comparing. The
 * default text contains the company name, so both setProfile and save have to allow for a name
 * that changed while the form was open. Saving locks the controls, lets the profile saves apply
 * the values to the newest profile, and reports the outcome.
 */
#include "features/settings/ui/documents_tab.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/retranslate.h"
#include "features/profile/domain/profile_saves.h"
#include "core/validation.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_multi_line_field.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/field_error_text.h"
#include "features/printing/domain/order_agreement.h"
#include "features/settings/domain/settings_tab.h"
#include "features/settings/ui/busy_button.h"
#include "features/settings/ui/save_failure_row.h"
#include "features/settings/ui/language_names.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each limit goes both to the check and to its message, so the two cannot differ.
constexpr int titleMax = 300;
constexpr int textMax = 5000;

// The default stands for none: the document then takes its own title or text.
std::optional<QString> unlessDefault(const QString& value, std::initializer_list<QString> defaults)
{
    // The callers trim what was typed, while a default may begin or end with blank space, so both
    // forms are compared. A default of "Terms" plus a line break shown in the field comes back as
    // "Terms"; it matches the trimmed default and gives none.
    for (const QString& standard : defaults) {
        if (value == standard || value == standard.trimmed()) {
            return std::nullopt;
        }
    }
    // Anything else is kept as it is, an empty value included: empty and none are different things
    // here.
    return value;
}

}  // namespace

DocumentsForm::DocumentsForm(Container& container, const WorkspaceProfile& profile, QWidget* parent)
    : ProfileForm(parent), container_(container), profile_(profile)
{
    setObjectName(QStringLiteral("documentsForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    language_ = new AppChoiceField(QString(), this);
    language_->setObjectName(QStringLiteral("documentLanguage"));
    QList<AppChoiceOption> languages;
    for (const QString& code : supportedAppLocales()) {
        languages.push_back({languageNativeName(code), code});
    }
    language_->setOptions(languages);
    // Set after the options, so that the stored code has an entry to select.
    language_->setCurrentValue(profile.documentLanguage);
    column->addWidget(language_);
    column->addSpacing(24);

    note_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
    note_->setObjectName(QStringLiteral("documentsNote"));
    note_->setWordWrap(true);
    column->addWidget(note_);
    column->addSpacing(16);

    title_ = new AppMultiLineField(QString(), 1, 2, this);
    title_->setObjectName(QStringLiteral("agreementTitle"));
    // A missing title is shown as its default, so the user edits real text and not an empty field.
    title_->setText(profile.agreementTitle.value_or(defaultAgreementTitle));
    title_->setValidator([this](const QString& text) {
        return fieldErrorText(AppLocalizations::of(this), validateOptional(text, titleMax), titleMax);
    });
    column->addWidget(title_);
    column->addSpacing(16);

    text_ = new AppMultiLineField(QString(), 8, 20, this);
    text_->setObjectName(QStringLiteral("agreementText"));
    // The default is made for the name in this profile. The same name, kept in profile_, is needed
    // later to recognise the text as unedited.
    text_->setText(profile.agreementText.value_or(defaultAgreementText(profile.companyName)));
    text_->setValidator([this](const QString& text) {
        return fieldErrorText(AppLocalizations::of(this), validateOptional(text, textMax), textMax);
    });
    column->addWidget(text_);

    failure_ = new SaveFailureRow(QStringLiteral("documentsSaveError"), this);
    column->addWidget(failure_);
    column->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    restore_ = new QPushButton(this);
    restore_->setObjectName(QStringLiteral("agreementRestore"));
    setAppButtonKind(restore_, AppButtonKind::text);
    buttons->addWidget(restore_);
    buttons->addStretch(1);
    save_ = new BusyButton(BusyButton::SpinnerPlace::label, this);
    save_->setObjectName(QStringLiteral("documentsSave"));
    setAppButtonKind(save_, AppButtonKind::filled);
    buttons->addWidget(save_);
    column->addLayout(buttons);

    connect(restore_, &QPushButton::clicked, this, &DocumentsForm::restoreDefault);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    // The fields were created with empty labels; the direct call after this gives them their first
    // texts.
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void DocumentsForm::setProfile(const WorkspaceProfile& profile)
{
    // A text that still is the default for the old name becomes the default for the new one;
    // an edited text and the title stay as they are.
    if (profile.companyName != profile_.companyName && text_->text() == defaultAgreementText(profile_.companyName)) {
        text_->setText(defaultAgreementText(profile.companyName));
    }
    // Assigned last, because the test above needs the old name to recognise the old default.
    profile_ = profile;
}

// Nothing counts as unsaved while a save is under way, as the typed values are then being stored.
bool DocumentsForm::holdsUnsavedWork() const
{
    if (saving_) {
        return false;
    }
    // Uses the same trimming and default rule as save. If no text is stored and the field shows
    // the default for the current name, unlessDefault gives none, none equals none, and the form
    // is unchanged.
    return language_->currentValue().toString() != profile_.documentLanguage ||
           unlessDefault(title_->text().trimmed(), {defaultAgreementTitle}) != profile_.agreementTitle ||
           unlessDefault(text_->text().trimmed(), {defaultAgreementText(profile_.companyName)}) != profile_.agreementText;
}

QFuture<bool> DocumentsForm::mayClose()
{
    // Shows this tab before asking, so the question appears over the text it concerns.
    container_.read(settingsTabProvider).setState(SettingsTab::documents);
    return confirmDiscard(this);
}

// Fills the fields only; nothing is stored until save, which then stores none for both. The text
// uses the name of the newest profile given to the form.
void DocumentsForm::restoreDefault()
{
    title_->setText(defaultAgreementTitle);
    text_->setText(defaultAgreementText(profile_.companyName));
}

void DocumentsForm::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    language_->setLabel(texts.documentLanguageLabel());
    language_->setHelpText(texts.documentLanguageHelp());
    note_->setText(texts.documentsNote());
    title_->setLabel(texts.agreementTitleLabel());
    text_->setLabel(texts.agreementTextLabel());
    text_->setHelpText(texts.agreementTextHelp());
    // Checked again only to renew a visible message in the new language; a field without an error
    // stays untouched.
    if (title_->errorText()) {
        title_->validate();
    }
    if (text_->errorText()) {
        text_->validate();
    }
    restore_->setText(texts.agreementRestoreDefault());
    save_->setLabel(texts.settingsSave());
}

void DocumentsForm::setSaving(bool saving)
{
    saving_ = saving;
    // The restore button is locked too, since it would replace the text while the old one is being
    // stored.
    for (QWidget* control : std::initializer_list<QWidget*>{language_, title_, text_, restore_}) {
        control->setEnabled(!saving);
    }
    save_->setBusy(saving);
}

QCoro::Task<> DocumentsForm::save()
{
    // Keeps a second save from starting before the first has ended.
    if (saving_) {
        co_return;
    }
    bool valid = title_->validate();
    // The check comes before the && so that the text shows its own error even if the title has
    // failed.
    valid = text_->validate() && valid;
    if (!valid) {
        co_return;
    }
    // Tells after the wait whether the form still exists.
    const QPointer<DocumentsForm> self(this);
    setSaving(true);
    failure_->showFailure(std::nullopt);
    const QString language = language_->currentValue().toString();
    const QString title = title_->text().trimmed();
    const QString text = text_->text().trimmed();
    // The name the shown default was made for, which may no longer be the newest name when the
    // function below runs. It is copied because that function must not reach into the form.
    const QString shownFor = profile_.companyName;
    QCoro::Task<std::optional<StorageCause>> saving = container_.read(workspaceProfileSavesProvider).saveForForm(
        container_,
        [=](const WorkspaceProfile& newest) {
            // Works on the newest profile and replaces only the three document values, so names,
            // phone and rate stored meanwhile stay.
            WorkspaceProfile next = newest;
            next.documentLanguage = language;
            // An unedited title is stored as none instead of a copy of the default.
            next.agreementTitle = unlessDefault(title, {defaultAgreementTitle});
            // An empty text stays empty: the document then prints no agreement.
            next.agreementText =
                unlessDefault(text, {defaultAgreementText(newest.companyName), defaultAgreementText(shownFor)});
            // Both defaults were tried above for this case: the field shows the default for name A
            // while the newest profile has name B. The text matches the one for A, none is stored,
            // and the wording for A is not fixed in the profile as if it were the user's own.
            return next;
        },
        "DocumentsForm::save");
    const std::optional<StorageCause> failure = co_await saving;
    // The store's work is done even if the form is gone; only showing the outcome is skipped.
    if (!self) {
        co_return;
    }
    self->failure_->showFailure(failure);
    // Unlocks the controls after a failure as well, with the typed text still in place for another
    // try.
    self->setSaving(false);
    if (!failure) {
        showSnackBar(self, AppLocalizations::of(self).settingsSaved());
    }
}

// The factory keeps a reference to the container, which therefore has to live longer than the
// section.
ProfileSection* makeDocumentsTab(Container& container, QWidget* parent)
{
    auto* section = new ProfileSection(
        container, false,
        [&container](const WorkspaceProfile& profile, QWidget* place) -> ProfileForm* {
            return new DocumentsForm(container, profile, place);
        },
        parent);
    section->setObjectName(QStringLiteral("documentsTab"));
    return section;
}
