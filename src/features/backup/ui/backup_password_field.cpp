/*
 * Turns a text field into a password input whose trailing eye button switches between obscured and
 * plain text. The entry function sets the input hints and creates the action, which puts itself
 * into the line edit and starts in the hidden state. A click and a language change both go through
 * setShown, so echo mode, icon and texts stay in step.
 */
#include "features/backup/ui/backup_password_field.h"

#include "core/widgets/app_icons.h"
#include "core/widgets/app_text_field.h"
#include "l10n/app_localizations.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>

namespace {

// The eye button of one field; follows the language of the field it lives on.
class PasswordEye final : public QAction {
public:
    explicit PasswordEye(AppTextField* field) : QAction(field), field_(field)
    {
        setObjectName(QStringLiteral("passwordEye"));
        field->input()->addAction(this, QLineEdit::TrailingPosition);
        field->installEventFilter(this);
        connect(this, &QAction::triggered, this, [this] { setShown(!shown_); });
        setShown(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field_ && event->type() == QEvent::LanguageChange) {
            // The state is passed again unchanged, only to read the tip and the action's text in
            // the new language.
            setShown(shown_);
        }
        return QAction::eventFilter(watched, event);
    }

private:
    void setShown(bool shown)
    {
        shown_ = shown;
        field_->input()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        const AppLocalizations& texts = AppLocalizations::of(field_);
        setIcon(appIcon(shown ? u"eye-off" : u"eye"));
        const QString tip = shown ? texts.backupHidePassword() : texts.backupShowPassword();
        setToolTip(tip);
        // The line edit's button is announced by the action's text.
        setText(tip);
    }

    AppTextField* field_;
    bool shown_ = false;
};

}  // namespace

QAction* makePasswordField(AppTextField* field)
{
    field->input()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // The field is the action's QObject parent and deletes it, so the caller gets a pointer it
    // must not delete.
    return new PasswordEye(field);
}
