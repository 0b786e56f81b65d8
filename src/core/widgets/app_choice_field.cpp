/*
 * Shows a combo box with a label, a help text, an error text and an arrow drawn over it, and
 * reports the user's picks through chosen. The help and error setters end in refresh, which hands
 * the three labels to FieldLines again. While setOptions refills the list, settingOptions_ keeps
 * chosen silent. The popup is fitted once on opening and again from the event loop, because its
 * layout settles only then.
 */
#include "core/widgets/app_choice_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/field_lines.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

// Under the style sheet Qt sizes the list without room for the scroll arrows it then shows, so the
// last entry was cut. The popup grows to hold every entry whole, up to the screen's height.
class WholeRowsComboBox final : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        fitPopup();
        // The arrows are shown or hidden once the popup has laid itself out.
        QTimer::singleShot(0, this, [this] { fitPopup(); });
    }

private:
    void fitPopup()
    {
        QAbstractItemView* list = view();
        QWidget* popup = list->window();
        // The list's window can be the one this box itself stands in, which must not be resized,
        // and the delayed call can find the popup closed again.
        if (popup == window() || !popup->isVisible()) {
            return;
        }
        int rows = 0;
        for (int row = 0; row < count(); ++row) {
            rows += list->sizeHintForRow(row);
        }
        // While an entry is cut the scroll arrows stay and take their share; once all fit they go.
        const int wanted = popup->height() - list->viewport()->height() + rows;
        // The popup is enlarged here, never shrunk: with a height of 200, a viewport of 160 and
        // rows of 180 together it wants 220, while rows of 160 or less leave it alone.
        if (wanted <= popup->height()) {
            return;
        }
        const QScreen* screen = popup->screen() != nullptr ? popup->screen() : QGuiApplication::primaryScreen();
        const QRect room = screen->availableGeometry();
        QRect geometry = popup->geometry();
        // The height is capped before anything moves, so pulling the bottom edge up cannot push
        // the top off the screen; the last test handles a popup that began above it.
        geometry.setHeight(std::min(wanted, room.height()));
        if (geometry.bottom() > room.bottom()) {
            geometry.moveBottom(room.bottom());
        }
        if (geometry.top() < room.top()) {
            geometry.moveTop(room.top());
        }
        popup->setGeometry(geometry);
    }
};

}  // namespace

AppChoiceField::AppChoiceField(std::optional<QString> label, QWidget* parent) : QWidget(parent)
{
    input_ = new WholeRowsComboBox(this);
    input_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const FieldLines lines = FieldLines::build(this, label, input_);
    label_ = lines.label;
    help_ = lines.help;
    errorLabel_ = lines.error;
    // The style sheet's drop-down has no arrow of its own.
    auto* arrow = new QLabel(input_);
    arrow->setObjectName(QStringLiteral("choiceArrow"));
    arrow->setPixmap(appIconPixmap(u"menu-down", 20, AppPalette::of(this).mutedText, devicePixelRatioF()));
    // Clicks on the arrow pass through to the combo box beneath it, which then opens.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow_ = arrow;
    // Qt emits activated for a user's pick, even of the entry already current, and not for
    // setCurrentIndex, so setCurrentValue emits no chosen.
    connect(input_, &QComboBox::activated, this, [this](int index) {
        if (!settingOptions_) {
            emit chosen(input_->itemData(index));
        }
    });
    refresh();
}

void AppChoiceField::setOptions(const QList<AppChoiceOption>& options)
{
    // Taken before clear() empties the combo box.
    const QVariant kept = currentValue();
    settingOptions_ = true;
    input_->clear();
    for (const AppChoiceOption& option : options) {
        input_->addItem(option.label, option.value);
    }
    const int index = kept.isValid() ? input_->findData(kept) : -1;
    // The kept value stays selected if the new list still has it; otherwise the first entry is
    // taken, or none in an empty list. The selection can thus change without chosen being emitted.
    input_->setCurrentIndex(index >= 0 ? index : (options.isEmpty() ? -1 : 0));
    settingOptions_ = false;
}

void AppChoiceField::setCurrentValue(const QVariant& value)
{
    const int index = input_->findData(value);
    // A value that is not in the list leaves the selection as it is; passing on the -1 would clear
    // it.
    if (index >= 0) {
        input_->setCurrentIndex(index);
    }
}

void AppChoiceField::setLabel(std::optional<QString> label)
{
    label_->setText(label.value_or(QString()));
    label_->setVisible(label.has_value());
}

void AppChoiceField::setHelpText(std::optional<QString> help)
{
    help_->setText(help.value_or(QString()));
    refresh();
}

void AppChoiceField::setForcedError(std::optional<QString> error)
{
    error_ = std::move(error);
    refresh();
}

void AppChoiceField::setErrorMaxLines(int lines)
{
    errorMaxLines_ = std::max(1, lines);
    refresh();
}

void AppChoiceField::refresh()
{
    FieldLines{label_, help_, errorLabel_}.show(error_, errorMaxLines_, input_);
}

void AppChoiceField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A square of 20 with 8 pixels free on its right, centred in height: in an input 40 high it
    // starts at 10.
    arrow_->setGeometry(input_->width() - 28, (input_->height() - 20) / 2, 20, 20);
}

void AppChoiceField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The pixmap holds the colour it was drawn in, so a new palette or style needs a new one.
        arrow_->setPixmap(appIconPixmap(u"menu-down", 20, AppPalette::of(this).mutedText, devicePixelRatioF()));
    }
    QWidget::changeEvent(event);
}
