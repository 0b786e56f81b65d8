#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QRect>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class DialogBarrier;

// Base of the dialogs that know where they stand in the window. Other widgets shown by
// DialogHost are centred at their size hint.
class OverlayDialog : public QWidget {
    Q_OBJECT
public:
    // Where the dialog stands in a window of the given size; asked again on every resize.
    [[nodiscard]] virtual QRect placeIn(const QSize& window);

    // The widget that has the focus when the dialog opens (the first in the tab chain otherwise).
    void setInitialFocus(QWidget* widget) { initialFocus_ = widget; }
    [[nodiscard]] QWidget* initialFocus() const { return initialFocus_; }

protected:
    explicit OverlayDialog(QWidget* parent = nullptr) : QWidget(parent) {}

    // A dialog at its size hint (height for its width), at most maxWidth wide, centred with
    // the usual insets of 40 at the sides and 24 above and below.
    [[nodiscard]] QRect centredIn(const QSize& window, int maxWidth) const;

    // The dialog's surface inside a 1-pixel frame in the text colour.
    void paintFrame();

private:
    QPointer<QWidget> initialFocus_;
};

// How a dialog may be dismissed without one of its own buttons.
enum class DialogDismissal {
    // Neither a click outside nor Escape closes it (forms and pickers).
    buttonsOnly,
    // A click outside and Escape close it without a value (questions).
    barrierAndEscape,
};

// The in-window overlay of one top-level window: each open dialog lies on a barrier that
// covers the window, takes its clicks and keeps the keyboard focus inside the dialog.
// Dialogs stack; the newest is on top. Snack bars use the same layer.
class DialogHost final : public QObject {
    Q_OBJECT
public:
    // The host of the place's window, created on first use.
    [[nodiscard]] static DialogHost& of(QWidget* place);
    ~DialogHost() override;

    // Shows the dialog; onClosed gets the value it closes with (empty for none), also when
    // the dialog or the window is destroyed without an answer.
    void open(QWidget* dialog, DialogDismissal dismissal, std::function<void(std::any)> onClosed);

    [[nodiscard]] int openCount() const;
    // The dialog on top, or null.
    [[nodiscard]] QWidget* topDialog() const;
    [[nodiscard]] QWidget* window() const { return window_; }

    // The snack bar layer: one transient message at the bottom of the window at a time.
    void showSnackBar(const QString& message, int durationMs = 4000);
    [[nodiscard]] QWidget* snackBar() const { return snackBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogHost(QWidget* window);
    void placeSnackBar();

    QWidget* window_;
    QList<QPointer<DialogBarrier>> barriers_;
    QPointer<QWidget> snackBar_;
};

// Closes the open dialog that holds the widget with the value (empty: no value).
void closeDialog(QWidget* inside, std::any value = {});

template <class T>
void closeDialogWith(QWidget* inside, T value)
{
    closeDialog(inside, std::any(std::move(value)));
}

// Opens the dialog over the place's window; the future has its value of type T, none when it
// closes with none or a value of another type, or is destroyed.
template <class T>
[[nodiscard]] QFuture<std::optional<T>> openDialogForResult(QWidget* place, QWidget* dialog, DialogDismissal dismissal)
{
    auto promise = std::make_shared<QPromise<std::optional<T>>>();
    QFuture<std::optional<T>> future = promise->future();
    promise->start();
    DialogHost::of(place).open(dialog, dismissal, [promise](std::any value) {
        if (const T* result = std::any_cast<T>(&value)) {
            promise->addResult(std::optional<T>(*result));
        } else {
            promise->addResult(std::optional<T>());
        }
        promise->finish();
    });
    return future;
}

// Opens a question (a ChoiceDialog, say) that a click outside and Escape dismiss; its
// buttons answer through closeDialogWith. Dismissed or destroyed: no value.
template <class T>
[[nodiscard]] QFuture<std::optional<T>> showQuestionDialog(QWidget* place, QWidget* dialog)
{
    return openDialogForResult<T>(place, dialog, DialogDismissal::barrierAndEscape);
}

// Opens a form or picker dialog over the place's window. Neither a click outside nor Escape
// closes it; its own buttons call closeDialog/closeDialogWith. The future has no value when the
// dialog closes without one or is destroyed.
template <class T>
[[nodiscard]] QFuture<std::optional<T>> showFormDialog(QWidget* place, const std::function<QWidget*()>& build)
{
    return openDialogForResult<T>(place, build(), DialogDismissal::buttonsOnly);
}

// A short transient message at the bottom of the place's window.
void showSnackBar(QWidget* place, const QString& message);
