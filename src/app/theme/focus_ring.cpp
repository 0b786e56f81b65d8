/*
 * Draws a focus ring over buttons that got the focus from the keyboard or the program. An
 * application-wide event filter follows focus and resize events and moves one overlay widget from
 * button to button; the overlay asks styleOf for its look each time it paints. Dynamic properties
 * on the widgets hold their ring style and how the last focus came. installFocusRing has to run
 * before a ring can appear.
 */
#include "app/theme/focus_ring.h"

#include "app/theme/app_palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

const char* const styleProperty = "appFocusRing";
// Whether the widget's last focus came from the keyboard or the program, not the mouse; kept
// while another window or a popup has the focus for a moment.
const char* const keyboardProperty = "appFocusByKeyboard";

FocusRingStyle styleOf(const QWidget* widget)
{
    for (const QWidget* place = widget; place != nullptr; place = place->parentWidget()) {
        const QVariant value = place->property(styleProperty);
        // A widget's own value counts whatever it is, but from an ancestor only navigation is
        // inherited: a button in a container marked onText still falls through to the checks
        // below.
        if (value.isValid() && (place == widget || value.toInt() == static_cast<int>(FocusRingStyle::navigation))) {
            return static_cast<FocusRingStyle>(value.toInt());
        }
        if (place->isWindow()) {
            break;
        }
    }
    if (widget->property("appButtonKind").toString() == QLatin1String("filled")) {
        return FocusRingStyle::onAccent;
    }
    return FocusRingStyle::edge;
}

// Lies over the focused widget, as its child, and draws the ring; takes no input.
class FocusRingOverlay final : public QWidget {
public:
    FocusRingOverlay()
    {
        setObjectName(QStringLiteral("focusRing"));
        // Clicks have to reach the button underneath, and having no background keeps its face
        // visible inside the ring.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const QWidget* target = parentWidget();
        if (target == nullptr) {
            return;
        }
        const AppPalette& palette = AppPalette::of(target);
        QColor colour = palette.accentText;
        int inset = 0;
        switch (styleOf(target)) {
        case FocusRingStyle::edge:
            break;
        case FocusRingStyle::onAccent:
            colour = palette.onAccent;
            inset = 2;
            break;
        case FocusRingStyle::onText:
            colour = palette.surface;
            inset = 2;
            break;
        case FocusRingStyle::navigation:
            colour = palette.navigationAccent;
            break;
        }
        QPainter painter(this);
        const QRect ring = rect().adjusted(inset, inset, -inset, -inset);
        // Below 4 px the bands on opposite sides would overlap. With an inset of 2 that means no
        // ring on widgets under 8 px.
        if (ring.width() < 4 || ring.height() < 4) {
            return;
        }
        // Four bands of 2 px, so that no antialiasing blurs the ring.
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 2), colour);
        // QRect::bottom is the last row inside: for top 0 and height 40 it is 39, so the band
        // covers rows 38 and 39.
        painter.fillRect(QRect(ring.left(), ring.bottom() - 1, ring.width(), 2), colour);
        painter.fillRect(QRect(ring.left(), ring.top(), 2, ring.height()), colour);
        painter.fillRect(QRect(ring.right() - 1, ring.top(), 2, ring.height()), colour);
    }
};

class FocusRingTracker final : public QObject {
public:
    using QObject::QObject;

    [[nodiscard]] const QWidget* target() const
    {
        return overlay_ != nullptr && overlay_->isVisible() ? overlay_->parentWidget() : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Resize) {
            // Every path returns false: the filter only watches, and the event goes on to its
            // widget.
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget == overlay_) {
            return false;
        }
        if (type == QEvent::Resize) {
            if (overlay_ != nullptr && overlay_->parentWidget() == widget) {
                overlay_->setGeometry(widget->rect());
            }
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a popup says nothing about how the focus was moved, so the
        // mark is kept and the ring can come back afterwards.
        const bool passing = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (type == QEvent::FocusOut) {
            if (overlay_ != nullptr && overlay_->parentWidget() == widget) {
                overlay_->hide();
            }
            if (!passing) {
                // An invalid QVariant removes the property.
                widget->setProperty(keyboardProperty, QVariant());
            }
            return false;
        }
        if (!passing) {
            // Tab, a shortcut and a plain setFocus call all give true; a mouse click gives false.
            widget->setProperty(keyboardProperty, reason != Qt::MouseFocusReason);
        }
        if (qobject_cast<QAbstractButton*>(widget) != nullptr && widget->property(keyboardProperty).toBool()) {
            showOn(widget);
        }
        return false;
    }

private:
    void showOn(QWidget* widget)
    {
        // The overlay is a child of the button it lies on and is deleted with it; the QPointer is
        // null then and a new one is made.
        if (overlay_ == nullptr) {
            overlay_ = new FocusRingOverlay();
        }
        if (overlay_->parentWidget() != widget) {
            // setParent hides the overlay, so the show below is needed even if it was visible
            // before.
            overlay_->setParent(widget);
        }
        overlay_->setGeometry(widget->rect());
        overlay_->raise();
        overlay_->show();
        overlay_->update();
    }

    QPointer<FocusRingOverlay> overlay_;
};

// The application owns the tracker; when that is destroyed this turns null, and a later
// application can get its own.
QPointer<FocusRingTracker> tracker;

} // namespace

void setFocusRingStyle(QWidget* widget, FocusRingStyle style)
{
    widget->setProperty(styleProperty, static_cast<int>(style));
    widget->update();
}

void installFocusRing()
{
    if (tracker != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    tracker = new FocusRingTracker(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(tracker);
}

bool showsFocusRing(const QWidget* widget)
{
    // target is null while the overlay is hidden, so a widget whose ring was taken away gives
    // false.
    return tracker != nullptr && widget != nullptr && tracker->target() == widget && widget->hasFocus();
}
