/*
 * Asks the user questions in overlay dialogs and delivers the answers through futures. Each public
 * function builds a dialog whose buttons close it with a value, then opens it on the host found
 * from the given widget. When the dialog closes, the host's callback turns that value into the
 * result and finishes the future. Dismissing a question without choosing yields the answer that
 * changes nothing: false, or stay.
 */
#include "core/widgets/confirm_dialogs.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"
#include "core/widgets/choice_dialog.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/flow_layout.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace {

// A standard message dialog: a close-button title row, the message and the actions at the end.
class AlertDialog final : public OverlayDialog {
public:
    AlertDialog(const QString& message, const QList<QWidget*>& actions)
    {
        setObjectName(QStringLiteral("alertDialog"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* titleRow = new QVBoxLayout();
        titleRow->setContentsMargins(24, 12, 12, 0);
        titleRow->addWidget(new DialogCloseTitle(std::nullopt, std::nullopt, this));
        column->addLayout(titleRow);
        auto* text = new AppLabel(message, appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, this);
        text->setObjectName(QStringLiteral("alertDialogMessage"));
        text->setWordWrap(true);
        auto* content = new QVBoxLayout();
        content->setContentsMargins(24, 8, 24, 24);
        content->addWidget(text);
        column->addLayout(content);
        // Built without a parent widget and added to the column afterwards, so the buttons are
        // made children of the dialog by hand.
        auto* actionRow = new FlowLayout(nullptr, 8, 8, FlowLayout::Justify::end);
        actionRow->setContentsMargins(24, 0, 24, 24);
        for (QWidget* action : actions) {
            action->setParent(this);
            actionRow->addWidget(action);
        }
        column->addLayout(actionRow);
    }

    [[nodiscard]] QRect placeIn(const QSize& window) override
    {
        // Uses the same outer gaps as the choice dialog, 80 px across and 48 down in total, but a
        // maximum width of 480. The height is computed after the width because the message wraps.
        const int width = std::max(0, std::min(480, window.width() - 80));
        const int height = std::max(0, std::min(layout()->totalHeightForWidth(width), window.height() - 48));
        return {(window.width() - width) / 2, (window.height() - height) / 2, width, height};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        paintFrame();
    }
};

// Opens a question that a click outside or Escape dismisses; `answerOf` turns the dialog's
// value (null when dismissed) into the answer.
template <class T, class Value = T, class AnswerOf>
QFuture<T> openQuestion(QWidget* place, QWidget* dialog, AnswerOf answerOf)
{
    // QPromise can only be moved, so shared ownership makes the callback copyable. The callback
    // also keeps the promise alive after this function has returned, until the dialog is closed.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    DialogHost::of(place).open(dialog, DialogDismissal::barrierAndEscape, [promise, answerOf](std::any value) {
        // The pointer form of any_cast gives null instead of throwing when the value is empty or
        // of another type. Value must therefore be exactly the type the buttons pass to
        // closeDialogWith(); a mismatch would silently read as a dismissal.
        promise->addResult(answerOf(std::any_cast<Value>(&value)));
        promise->finish();
    });
    return future;
}

// Discard is the secondary action, set apart from the others. With saving possible, save is the
// filled, focused button and stay is plain text; without it, stay takes that role. Initial focus
// therefore never lands on discard.
QWidget* unsavedChangesDialog(bool canSave)
{
    const AppLocalizations& texts = AppLocalizations::of();
    auto* discard = dialogButton(texts.unsavedChangesDiscard(), AppButtonKind::text, QStringLiteral("unsavedDiscard"));
    setDestructive(discard);
    QList<QWidget*> actions;
    QPushButton* focused = nullptr;
    if (canSave) {
        auto* stay = dialogButton(texts.unsavedChangesStay(), AppButtonKind::text, QStringLiteral("unsavedStay"));
        auto* save = dialogButton(texts.unsavedChangesSave(), AppButtonKind::filled, QStringLiteral("unsavedSave"));
        actions << stay << save;
        focused = save;
    } else {
        auto* stay = dialogButton(texts.unsavedChangesStay(), AppButtonKind::filled, QStringLiteral("unsavedStay"));
        actions << stay;
        focused = stay;
    }
    auto* dialog = new ChoiceDialog(QStringLiteral("pencil-box-outline"), texts.unsavedChangesTitle(),
        texts.unsavedChangesMessage(), discard, actions);
    dialog->setObjectName(QStringLiteral("unsavedChangesDialog"));
    dialog->setInitialFocus(focused);

    // Every button passes an UnsavedChangesChoice, the type both callers of this dialog read back.
    const auto choose = [dialog](UnsavedChangesChoice choice) { closeDialogWith(dialog, choice); };
    QObject::connect(discard, &QPushButton::clicked, dialog, [choose] { choose(UnsavedChangesChoice::discard); });
    for (QWidget* action : actions) {
        // The cast holds because the list contains nothing but the push buttons created above.
        auto* button = static_cast<QPushButton*>(action);
        // The answer is found from the object name set above, so renaming the save button without
        // changing this comparison would make it answer stay.
        const UnsavedChangesChoice answer = button->objectName() == QStringLiteral("unsavedSave")
            ? UnsavedChangesChoice::save
            : UnsavedChangesChoice::stay;
        QObject::connect(button, &QPushButton::clicked, dialog, [choose, answer] { choose(answer); });
    }
    return dialog;
}

} // namespace

// The future gives true only after a click on the confirm button; cancel, Escape and a click
// outside all give false.
QFuture<bool> confirmDestructive(QWidget* place, const QString& message, const QString& confirmLabel)
{
    const AppLocalizations& texts = AppLocalizations::of(place);
    auto* cancel = dialogButton(texts.deleteCancel(), AppButtonKind::text, QStringLiteral("deleteCancel"));
    auto* confirm = dialogButton(confirmLabel, AppButtonKind::filled, QStringLiteral("deleteConfirm"));
    setDestructive(confirm);
    auto* dialog = new AlertDialog(message, {cancel, confirm});
    // Replaces the general name set in the constructor, so that this dialog can be told apart from
    // the message dialog.
    dialog->setObjectName(QStringLiteral("deleteDialog"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, false); });
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, true); });
    return openQuestion<bool>(place, dialog, [](const bool* confirmed) { return confirmed != nullptr && *confirmed; });
}

QFuture<bool> confirmDelete(QWidget* place, const QString& message)
{
    return confirmDestructive(place, message, AppLocalizations::of(place).deleteConfirm());
}

QFuture<void> showMessageDialog(QWidget* place, const QString& message)
{
    auto* ok = dialogButton(AppLocalizations::of(place).messageOk(), AppButtonKind::filled, QStringLiteral("messageOk"));
    auto* dialog = new AlertDialog(message, {ok});
    dialog->setObjectName(QStringLiteral("messageDialog"));
    dialog->setInitialFocus(ok);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { closeDialog(dialog); });
    // There is no answer to deliver, so this does not use openQuestion(): the promise is only
    // finished, and the value from the dialog is ignored. The dialog has to be closed by its
    // buttons, without Escape or a click outside.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    DialogHost::of(place).open(dialog, DialogDismissal::buttonsOnly, [promise](const std::any&) { promise->finish(); });
    return future;
}

QFuture<UnsavedChangesChoice> askUnsavedChanges(QWidget* place, bool canSave)
{
    return openQuestion<UnsavedChangesChoice>(place, unsavedChangesDialog(canSave),
        [](const UnsavedChangesChoice* choice) { return choice != nullptr ? *choice : UnsavedChangesChoice::stay; });
}

QFuture<bool> confirmDiscard(QWidget* place)
{
    // The dialog answers with a choice while the caller wants a bool, hence the two separate
    // types. Only discard becomes true; stay and a dismissal both become false.
    return openQuestion<bool, UnsavedChangesChoice>(place, unsavedChangesDialog(false),
        [](const UnsavedChangesChoice* choice) { return choice != nullptr && *choice == UnsavedChangesChoice::discard; });
}
