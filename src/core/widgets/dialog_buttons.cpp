/*
 * Creates the push buttons of dialogs and paints chosen ones in the error colours. setDestructive
 * hangs a filter object on the button as its child, so it lives as long as the button; it writes
 * the style sheet at once and again on each style change, reading palette and button kind afresh.
 */
#include "core/widgets/dialog_buttons.h"

#include "app/theme/app_palette.h"

#include <QEvent>

namespace {

// Keeps the error colours of a destructive button through theme changes.
class DestructiveStyle final : public QObject {
public:
    explicit DestructiveStyle(QPushButton* button) : QObject(button), button_(button) { apply(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == button_ && event->type() == QEvent::StyleChange && !applying_) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        // setStyleSheet makes Qt send the button another StyleChange, which lands in eventFilter;
        // the flag stops that from calling apply() again without end.
        applying_ = true;
        const AppPalette& palette = AppPalette::of(button_);
        const bool filled = button_->property("appButtonKind").toString() == QStringLiteral("filled");
        button_->setStyleSheet(filled
                ? QStringLiteral("QPushButton { background: %1; color: %2; border-color: %1; }")
                      .arg(palette.error.name(), palette.onError.name())
                : QStringLiteral("QPushButton { color: %1; }").arg(palette.error.name()));
        applying_ = false;
    }

    QPushButton* button_;
    bool applying_ = false;
};

} // namespace

QPushButton* dialogButton(const QString& text, AppButtonKind kind, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    setAppButtonKind(button, kind);
    button->setAutoDefault(true);
    return button;
}

void setDestructive(QPushButton* button)
{
    button->installEventFilter(new DestructiveStyle(button));
}
