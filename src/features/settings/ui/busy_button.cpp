#include "features/settings/ui/busy_button.h"

#include "core/widgets/busy_indicator.h"

#include <QStyle>
#include <algorithm>
#include <QStyleOptionButton>

namespace {

constexpr int labelSpinnerSize = 20;
constexpr int iconSpinnerSize = 16;

}  // namespace

BusyButton::BusyButton(SpinnerPlace place, QWidget* parent) : QPushButton(parent), place_(place)
{
    spinner_ = new BusyIndicator(BusyIndicator::Shape::circular, this);
    const int size = place_ == SpinnerPlace::label ? labelSpinnerSize : iconSpinnerSize;
    spinner_->setFixedSize(size, size);
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_->hide();
}

void BusyButton::setBusy(bool busy)
{
    busy_ = busy;
    refresh();
}

void BusyButton::setLabel(const QString& label)
{
    label_ = label;
    refresh();
}

void BusyButton::setIdleIcon(const QIcon& icon)
{
    icon_ = icon;
    refresh();
}

QSize BusyButton::sizeHint() const
{
    // The button keeps its idle size while the spinner replaces its label.
    QSize hint = QPushButton::sizeHint();
    if (busy_ && place_ == SpinnerPlace::label) {
        const QFontMetrics metrics(font());
        hint.setWidth(std::max(hint.width(), metrics.horizontalAdvance(label_) + 32));
    }
    return hint;
}

void BusyButton::refresh()
{
    // Disabled with the focus, the button would pass it on along the chain, often to the top menu;
    // its page holds it meanwhile and gives it back once the work ends.
    QWidget* page = parentWidget();
    if (busy_ && hasFocus() && page != nullptr) {
        page->setFocus(Qt::OtherFocusReason);
        focusHeldBy_ = page;
    }
    setEnabled(!busy_);
    if (!busy_ && focusHeldBy_ != nullptr) {
        if (focusHeldBy_->hasFocus() && isVisible()) {
            setFocus(Qt::OtherFocusReason);
        }
        focusHeldBy_ = nullptr;
    }
    if (place_ == SpinnerPlace::label) {
        setText(busy_ ? QString() : label_);
        setIcon(busy_ ? QIcon() : icon_);
    } else {
        setText(label_);
        // An empty icon of the same size keeps the label where it was.
        QPixmap blank(iconSize());
        blank.fill(Qt::transparent);
        setIcon(busy_ ? QIcon(blank) : icon_);
    }
    spinner_->setVisible(busy_);
    placeSpinner();
    updateGeometry();
}

void BusyButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void BusyButton::placeSpinner()
{
    const QSize size = spinner_->size();
    if (place_ == SpinnerPlace::label) {
        spinner_->move((width() - size.width()) / 2, (height() - size.height()) / 2);
        return;
    }
    // Where the style draws the icon: at the start of the centred icon and label.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int textWidth = fontMetrics().horizontalAdvance(label_);
    const int total = iconSize().width() + 4 + textWidth;
    const int x = contents.left() + std::max(0, (contents.width() - total) / 2) +
                  (iconSize().width() - size.width()) / 2;
    spinner_->move(x, (height() - size.height()) / 2);
}
