/*
 * Builds three required text fields in a column and checks them together. Enter moves the focus
 * down the column and, in the last field, emits submitted(); checking is left to whoever calls
 * validate(). Labels start empty and are set by retranslate(), once in the constructor and again
 * on each language change.
 */
#include "features/profile/ui/workspace_profile_fields.h"

#include "core/validation.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

AppTextField* requiredField(const char* name, qsizetype maxLength, QWidget* parent)
{
    auto* field = new AppTextField(QString(), parent);
    field->setObjectName(QString::fromLatin1(name));
    // The texts are looked up at each check, which lets retranslate() renew a message just by
    // validating again.
    field->setValidator([field, maxLength](const QString& text) {
        return fieldErrorText(AppLocalizations::of(field), validateRequired(text, maxLength), maxLength);
    });
    return field;
}

}  // namespace

WorkspaceProfileFields::WorkspaceProfileFields(bool autofocus, QWidget* parent)
    : QWidget(parent), autofocus_(autofocus)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    userName_ = requiredField("profileUserName", userNameMax, this);
    companyName_ = requiredField("profileCompanyName", companyNameMax, this);
    address_ = requiredField("profileAddress", addressMax, this);
    for (AppTextField* field : {userName_, companyName_, address_}) {
        column->addWidget(field);
    }
    connect(userName_->input(), &QLineEdit::returnPressed, this, [this] { companyName_->setFocus(); });
    connect(companyName_->input(), &QLineEdit::returnPressed, this, [this] { address_->setFocus(); });
    connect(address_->input(), &QLineEdit::returnPressed, this, &WorkspaceProfileFields::submitted);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

bool WorkspaceProfileFields::validate()
{
    bool valid = true;
    for (AppTextField* field : {userName_, companyName_, address_}) {
        // validate() stands left of && so that it is never skipped: when the user name fails, the
        // other two fields are still checked and show their own messages.
        valid = field->validate() && valid;
    }
    return valid;
}

void WorkspaceProfileFields::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    userName_->setLabel(texts.profileUserName());
    companyName_->setLabel(texts.profileCompanyName());
    address_->setLabel(texts.profileAddress());
    // A message already shown follows the language too.
    for (AppTextField* field : {userName_, companyName_, address_}) {
        // Fields without a message are left alone; checking them here would put errors on a form
        // nobody has checked yet.
        if (field->errorText()) {
            field->validate();
        }
    }
}

void WorkspaceProfileFields::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (autofocus_ && !shownOnce_) {
        userName_->setFocus();
    }
    // Set on the first show even without autofocus, so showing the widget again never moves the
    // focus.
    shownOnce_ = true;
}
