/*
 * Builds the form of the workspace step and turns its inputs into a profile. The constructor
 * stacks the labels around the profile fields, copies a draft into them when there is one, and
 * leaves all wording of its labels to retranslate(). A submit from the fields and a direct call of
 * next() take the same path: validate, trim, emit confirmed. Until then the entered text lives in
 * the fields widget alone.
 */
#include "features/setup/ui/workspace_step.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/retranslate.h"
#include "features/profile/ui/workspace_profile_fields.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QVBoxLayout>

WorkspaceStep::WorkspaceStep(const std::optional<WorkspaceProfile>& draft, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardWorkspaceStep"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = new AppLabel(QString(), appTextFont(AppTextRole::headlineSmall), &AppPalette::text, this);
    title_->setFont(appFont(24, 700));
    title_->setWordWrap(true);
    column->addWidget(title_);
    column->addSpacing(8);
    note_ = new AppLabel(QString(), appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
    note_->setWordWrap(true);
    column->addWidget(note_);
    column->addSpacing(24);

    fields_ = new WorkspaceProfileFields(!draft.has_value(), this);
    if (draft) {
        fields_->userName()->setText(draft->userName);
        fields_->companyName()->setText(draft->companyName);
        fields_->address()->setText(draft->companyAddress);
    }
    column->addWidget(fields_);
    column->addSpacing(16);
    localNote_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    localNote_->setWordWrap(true);
    column->addWidget(localNote_);

    connect(fields_, &WorkspaceProfileFields::submitted, this, &WorkspaceStep::next);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    // The labels are created empty, so this first call gives them their text; it has to come after
    // all three exist, since retranslate() uses them without a null check.
    retranslate();
}

// Stops without a signal when validate() refuses, so a listener of confirmed only gets input that
// passed. Trimming works on copies: "  Anna " is announced as "Anna" while the input keeps its
// spaces.
void WorkspaceStep::next()
{
    if (!fields_->validate()) {
        return;
    }
    WorkspaceProfile profile;
    profile.userName = fields_->userName()->text().trimmed();
    profile.companyName = fields_->companyName()->text().trimmed();
    profile.companyAddress = fields_->address()->text().trimmed();
    Q_EMIT confirmed(profile);
}

void WorkspaceStep::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.wizardWorkspaceTitle());
    note_->setText(texts.wizardWorkspaceNote());
    localNote_->setText(texts.wizardWorkspaceLocalNote());
}
