/*
 * Shows dialogs and snack bars as child widgets inside a top-level window instead of as windows of
 * their own. DialogHost::of finds or creates the window's host; open() wraps the dialog in a
 * DialogBarrier, which becomes its parent, places it and confines the focus. An answer travels
 * from closeDialog up the parent chain to the barrier, whose finish() hands it to onClosed once;
 * destruction without an answer hands over an empty value. The host keeps only weak pointers,
 * since the window owns barriers and snack bars and they are deleted after use.
 */
#include "core/widgets/dialog_host.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

QRect OverlayDialog::placeIn(const QSize& window)
{
    return centredIn(window, QWIDGETSIZE_MAX);
}

QRect OverlayDialog::centredIn(const QSize& window, int maxWidth) const
{
    // The smallest limit wins: in a window 1000 wide, with maxWidth 560 and a hint of 700,
    // min(560, 700, 920) gives 560 and a left edge of 220. In a window narrower than 80 the last
    // term is negative, so the width is held at 0.
    const int width = std::max(0, std::min({maxWidth, sizeHint().width(), window.width() - 80}));
    int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    height = std::max(0, std::min(height, window.height() - 48));
    return {(window.width() - width) / 2, (window.height() - height) / 2, width, height};
}

void OverlayDialog::paintFrame()
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette.text, 1));
    painter.setBrush(palette.surface);
    // A one-pixel pen is centred on its path; moving the path in by half a pixel lets the frame
    // fill whole pixels inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

// The layer under one dialog: covers the window, dims it, takes its clicks and keys.
class DialogBarrier final : public QWidget {
public:
    DialogBarrier(QWidget* window, QWidget* dialog, DialogDismissal dismissal, std::function<void(std::any)> onClosed)
        : QWidget(window), dialog_(dialog), dismissal_(dismissal), onClosed_(std::move(onClosed))
    {
        // The opener and the places around it, nearest first: the focus goes back to the first still shown.
        for (QWidget* place = QApplication::focusWidget(); place != nullptr && place != window;
             place = place->parentWidget()) {
            focusReturn_.append(place);
        }
        setObjectName(QStringLiteral("dialogBarrier"));
        setFocusPolicy(Qt::NoFocus);
        dialog->setParent(this);
        // Covers a dialog deleted without closeWith. The pointer is cleared first, because by now
        // only the QObject part of the dialog is left and nothing below may touch it.
        connect(dialog, &QObject::destroyed, this, [this] {
            dialog_ = nullptr;
            finish({});
            hide();
            giveFocusBack();
            deleteLater();
        });
        setGeometry(window->rect());
        placeDialog();
        show();
        raise();
        dialog->show();
        focusFirst();
    }

    ~DialogBarrier() override
    {
        if (dialog_ != nullptr) {
            // The dialog is a child, so ~QWidget deletes it after this destructor has run; still
            // connected, its destroyed signal would call the lambda on a barrier whose own members
            // are gone.
            disconnect(dialog_, nullptr, this, nullptr);
        }
        finish({});
    }

    DialogBarrier(const DialogBarrier&) = delete;
    DialogBarrier& operator=(const DialogBarrier&) = delete;

    [[nodiscard]] QWidget* dialog() const { return dialog_; }

    void closeWith(std::any value)
    {
        // The answer goes out while the dialog still exists. Hiding comes before giving the focus
        // back, since hiding itself moves the focus. Deletion is deferred because the call usually
        // comes from a button inside this barrier, whose click handler is still running.
        finish(std::move(value));
        hide();
        giveFocusBack();
        deleteLater();
    }

protected:
    void resizeEvent(QResizeEvent* /*event*/) override { placeDialog(); }

    bool event(QEvent* event) override
    {
        // The dialog's size hint changed (an error line, a banner, loaded rows): place it
        // again, or it stays clipped at the size it opened with.
        if (event->type() == QEvent::LayoutRequest) {
            placeDialog();
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // Presses that the dialog's own widgets ignore also arrive here, in barrier coordinates,
        // so being called does not yet mean that the click was outside.
        const bool outside = dialog_ == nullptr || !dialog_->geometry().contains(event->position().toPoint());
        if (outside && dismissal_ == DialogDismissal::barrierAndEscape) {
            closeWith({});
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Nothing that the dialog leaves reaches the window below.
        event->accept();
        if (event->key() == Qt::Key_Escape && dismissal_ == DialogDismissal::barrierAndEscape) {
            closeWith({});
        }
    }

    bool focusNextPrevChild(bool next) override
    {
        // Qt passes a Tab press from the focused widget up through its parents to this override.
        // Returning true, even for an empty chain, ends the search here, so the focus can't wander
        // into the window below.
        const QList<QWidget*> chain = focusChain();
        if (chain.isEmpty()) {
            return true;
        }
        const qsizetype at = chain.indexOf(QApplication::focusWidget());
        qsizetype target = 0;
        if (at < 0) {
            target = next ? 0 : chain.size() - 1;
        } else {
            // Steps around the ring; going back adds size - 1 so that the index is never negative.
            // With three widgets, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
            target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
        }
        chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    void finish(std::any value)
    {
        if (!onClosed_) {
            return;
        }
        // Moved out and cleared before the call, so that a callback that closes or destroys the
        // dialog finds nothing left to call. This keeps the answer to one, whichever of closeWith,
        // the destroyed signal and the destructor comes first.
        const std::function<void(std::any)> onClosed = std::move(onClosed_);
        onClosed_ = nullptr;
        onClosed(std::move(value));
    }

    [[nodiscard]] QList<QWidget*> focusChain() const
    {
        QList<QWidget*> chain;
        // Qt's focus chain is a ring through the whole window, so widgets outside this barrier are
        // filtered out, as are hidden, disabled and click-only ones.
        for (QWidget* widget = nextInFocusChain(); widget != nullptr && widget != this;
             widget = widget->nextInFocusChain()) {
            if (isAncestorOf(widget) && widget->isVisibleTo(const_cast<DialogBarrier*>(this)) && widget->isEnabled()
                && (widget->focusPolicy() & Qt::TabFocus) != 0) {
                chain << widget;
            }
        }
        return chain;
    }

    void placeDialog()
    {
        if (dialog_ == nullptr) {
            return;
        }
        if (auto* overlay = qobject_cast<OverlayDialog*>(dialog_)) {
            dialog_->setGeometry(overlay->placeIn(size()));
            return;
        }
        // Keeps 40 free at each side and 24 above and below: a hint of 900 x 300 in an 800 x 600
        // window becomes 720 x 300 at (40, 150). The lower bound of 0 covers windows smaller than
        // the insets.
        const QSize hint = dialog_->sizeHint().boundedTo(size() - QSize(80, 48)).expandedTo(QSize(0, 0));
        dialog_->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
    }

    // Hiding the barrier passes the focus on along the window's chain, to the top menu; it goes back to
    // the opener, or when that is gone, stays in the page that held it.
    void giveFocusBack()
    {
        for (const QPointer<QWidget>& place : focusReturn_) {
            if (place != nullptr && place->isVisible() && place->isEnabled()) {
                place->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

    void focusFirst()
    {
        QWidget* target = nullptr;
        if (auto* overlay = qobject_cast<OverlayDialog*>(dialog_)) {
            target = overlay->initialFocus();
        }
        if (target == nullptr) {
            const QList<QWidget*> chain = focusChain();
            target = chain.isEmpty() ? nullptr : chain.first();
        }
        if (target != nullptr) {
            target->setFocus(Qt::OtherFocusReason);
        } else {
            // With nothing to focus inside, the dialog itself takes the focus; otherwise keys
            // would still go to the widget below and Escape would not reach the barrier.
            dialog_->setFocus(Qt::OtherFocusReason);
        }
    }

    // A child of this barrier; null once the dialog has been destroyed on its own.
    QWidget* dialog_;
    DialogDismissal dismissal_;
    std::function<void(std::any)> onClosed_;
    QList<QPointer<QWidget>> focusReturn_;
};

namespace {

class SnackBar final : public QWidget {
public:
    SnackBar(const QString& message, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("snackBar"));
        setFocusPolicy(Qt::NoFocus);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 14);
        auto* text = new AppLabel(message, appFont(14), &AppPalette::surface, this);
        text->setObjectName(QStringLiteral("snackBarText"));
        text->setWordWrap(true);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppPalette::of(this).text);
        painter.drawRoundedRect(rect(), 2, 2);
    }
};

} // namespace

DialogHost::DialogHost(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("dialogHost"));
    window->installEventFilter(this);
}

DialogHost::~DialogHost() = default;

DialogHost& DialogHost::of(QWidget* place)
{
    QWidget* window = place->window();
    // Direct children only: a secondary window parented to this one may have a host of its own,
    // which a recursive search could return.
    auto* host = window->findChild<DialogHost*>(QString(), Qt::FindDirectChildrenOnly);
    if (host == nullptr) {
        host = new DialogHost(window);
    }
    return *host;
}

void DialogHost::open(QWidget* dialog, DialogDismissal dismissal, std::function<void(std::any)> onClosed)
{
    barriers_.removeAll(nullptr);
    barriers_.append(new DialogBarrier(window_, dialog, dismissal, std::move(onClosed)));
}

int DialogHost::openCount() const
{
    // A closed barrier is hidden at once but deleted later, so a pointer that is not null does not
    // yet mean an open dialog.
    return static_cast<int>(std::count_if(barriers_.begin(), barriers_.end(),
        [](const QPointer<DialogBarrier>& barrier) { return barrier != nullptr && barrier->isVisible(); }));
}

QWidget* DialogHost::topDialog() const
{
    for (auto it = barriers_.crbegin(); it != barriers_.crend(); ++it) {
        if (*it != nullptr && (*it)->isVisible()) {
            return (*it)->dialog();
        }
    }
    return nullptr;
}

void DialogHost::showSnackBar(const QString& message, int durationMs)
{
    if (snackBar_ != nullptr) {
        snackBar_->deleteLater();
    }
    snackBar_ = new SnackBar(message, window_);
    placeSnackBar();
    snackBar_->show();
    snackBar_->raise();
    // The bar is also the timer's context, so a bar that was replaced or destroyed earlier cancels
    // the call and the raw pointer is not used after deletion.
    QTimer::singleShot(durationMs, snackBar_.data(), [bar = snackBar_.data()] { bar->deleteLater(); });
}

void DialogHost::placeSnackBar()
{
    if (snackBar_ == nullptr) {
        return;
    }
    // Leaves 16 at each side up to a width of 600: a window 400 wide gives 368 at x = 16, one 1000
    // wide gives 600 at x = 200.
    const int width = std::max(0, std::min(window_->width() - 32, 600));
    const int height = snackBar_->hasHeightForWidth() ? snackBar_->heightForWidth(width) : snackBar_->sizeHint().height();
    snackBar_->setGeometry((window_->width() - width) / 2, window_->height() - 16 - height, width, height);
}

bool DialogHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        for (const QPointer<DialogBarrier>& barrier : std::as_const(barriers_)) {
            if (barrier != nullptr) {
                // The new size triggers the barrier's resizeEvent, which places its dialog again.
                barrier->setGeometry(window_->rect());
            }
        }
        placeSnackBar();
    }
    return QObject::eventFilter(watched, event);
}

void closeDialog(QWidget* inside, std::any value)
{
    // The nearest barrier wins, so with stacked dialogs only the one holding the widget closes. A
    // widget outside any dialog has no barrier above it, and the value is dropped.
    for (QWidget* widget = inside; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* barrier = dynamic_cast<DialogBarrier*>(widget)) {
            barrier->closeWith(std::move(value));
            return;
        }
    }
}

void showSnackBar(QWidget* place, const QString& message)
{
    DialogHost::of(place).showSnackBar(message);
}
