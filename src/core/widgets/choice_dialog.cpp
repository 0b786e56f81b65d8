/*
 * Lays out a question dialog with an icon, title, message and a set of buttons, inside a scroll
 * area for windows too low to show it whole. The host calls placeIn() with the window size; it
 * first picks the button arrangement for that width, then measures the content and returns a
 * centred rectangle. Switching arrangement moves the same button widgets between layouts, so their
 * connections and state survive. The close button lies outside the layout and is positioned on
 * each resize.
 */
#include "core/widgets/choice_dialog.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/discard_later.h"
#include "core/widgets/flow_layout.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class IconTile final : public QWidget {
public:
    IconTile(QString iconName, QWidget* parent) : QWidget(parent), iconName_(std::move(iconName))
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.neutralChip);
        painter.drawRoundedRect(rect(), 10, 10);
        paintAppIcon(painter, QRectF(8, 8, 24, 24), iconName_, palette.onNeutralChip);
    }

private:
    QString iconName_;
};

// Room kept in the header row for the close button that sits 12 towards the corner.
constexpr int closeButtonSize = 40;
constexpr int closeButtonShift = 12;
constexpr int padding = 24;

} // namespace

ChoiceDialog::ChoiceDialog(const QString& iconName, const QString& title, const QString& message,
    QWidget* secondaryAction, const QList<QWidget*>& actions, QWidget* parent)
    : OverlayDialog(parent), secondary_(secondaryAction), actions_(actions)
{
    setObjectName(QStringLiteral("choiceDialog"));
    auto* outer = new QVBoxLayout(this);
    // One pixel is left free around the scroll area so that it does not cover the painted frame.
    // The content padding is reduced by the same pixel, and placeIn() adds 2 for both sides.
    outer->setContentsMargins(1, 1, 1, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    // Created without a parent; the scroll area takes ownership in setWidget() below.
    content_ = new QWidget();
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(padding - 1, padding - 1, padding - 1, padding - 1);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    header->addWidget(new IconTile(iconName, content_), 0, Qt::AlignTop);
    header->addSpacing(16);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    QFont titleFont = appTextFont(AppTextRole::titleMedium);
    titleFont.setWeight(QFont::DemiBold);
    auto* titleLabel = new AppLabel(title, titleFont, &AppPalette::text, content_);
    titleLabel->setObjectName(QStringLiteral("choiceDialogTitle"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    texts->addSpacing(4);
    auto* messageLabel = new AppLabel(message, appTextFont(AppTextRole::bodyMedium), &AppPalette::mutedText, content_);
    messageLabel->setObjectName(QStringLiteral("choiceDialogMessage"));
    messageLabel->setWordWrap(true);
    texts->addWidget(messageLabel);
    header->addLayout(texts, 1);
    // Reserves 28 px, the part of the close button that reaches into the padded area, so a long
    // title wraps before running under it.
    header->addSpacing(closeButtonSize - closeButtonShift);
    column->addLayout(header);
    column->addSpacing(24);

    buttons_ = new QWidget(content_);
    buttons_->setObjectName(QStringLiteral("choiceDialogButtons"));
    column->addWidget(buttons_);
    scroll_->setWidget(content_);

    // Outside the layout, shifted towards the dialog's corner.
    closeButton_ = new DialogCloseButton([this] { closeDialog(this); }, this);
    arrangeButtons(false);
}

QRect ChoiceDialog::placeIn(const QSize& window)
{
    // This has to come before measuring, because stacked buttons need a different height from
    // buttons in a row.
    arrangeButtons(window.width() < stackedBelowWidth);
    // Leaves at least 40 px free on each side: a window 1000 wide gets the full 520, one 400 wide
    // gets 320. The outer maximum keeps tiny windows from producing a negative size.
    const int width = std::max(0, std::min(maxWidth, window.width() - 80));
    const int forWidth = content_->layout()->totalHeightForWidth(width - 2);
    const int natural = 2 + (forWidth >= 0 ? forWidth : content_->sizeHint().height());
    const int height = std::max(0, std::min(natural, window.height() - 48));
    // Given its whole height the content needs no bar. The area would keep one anyway once it
    // showed it in a first, narrower pass: the text wraps once more beside the bar.
    scroll_->setVerticalScrollBarPolicy(height >= natural ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    return {(window.width() - width) / 2, (window.height() - height) / 2, width, height};
}

void ChoiceDialog::arrangeButtons(bool stacked)
{
    // arranged_ lets the constructor's first call through, as stacked_ already starts out false.
    // Later calls with an unchanged arrangement do nothing, which keeps repeated resizing cheap.
    if (arranged_ && stacked == stacked_) {
        return;
    }
    arranged_ = true;
    stacked_ = stacked;
    QList<QWidget*> all = actions_;
    if (secondary_ != nullptr) {
        all << secondary_;
    }
    // The buttons must leave the old group before it is discarded, since a widget deletes its
    // children with it.
    for (QWidget* button : all) {
        button->setParent(buttons_);
    }
    // The previous arrangement's group widget and layout go; the buttons stay. Placing comes
    // from the window's resize, so the group is deleted later.
    for (QWidget* group : buttons_->findChildren<QWidget*>(QStringLiteral("choiceDialogGroup"), Qt::FindDirectChildrenOnly)) {
        discardLater(group);
    }
    // A widget holds only one layout, so the old one has to go before a new one can be installed.
    // Deleting a layout leaves the widgets it managed alive.
    delete buttons_->layout();

    if (stacked) {
        auto* column = new QVBoxLayout(buttons_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        // Reverse order puts the last action on top: stay and save with a secondary discard stack
        // as save, stay, discard.
        for (auto it = actions_.crbegin(); it != actions_.crend(); ++it) {
            column->addWidget(*it);
        }
        if (secondary_ != nullptr) {
            column->addWidget(secondary_);
        }
    } else {
        auto* row = new FlowLayout(buttons_, 0, 8,
            secondary_ != nullptr ? FlowLayout::Justify::spaceBetween : FlowLayout::Justify::end);
        if (secondary_ != nullptr) {
            row->addWidget(secondary_);
        }
        // The actions share a group widget so that the outer row places them as one block opposite
        // the secondary action.
        auto* group = new QWidget(buttons_);
        group->setObjectName(QStringLiteral("choiceDialogGroup"));
        auto* groupLayout = new FlowLayout(group, 8, 8, FlowLayout::Justify::end);
        for (QWidget* action : actions_) {
            action->setParent(group);
            groupLayout->addWidget(action);
        }
        row->addWidget(group);
    }
    // Changing a widget's parent hides it, so the buttons have to be shown again.
    for (QWidget* button : all) {
        button->show();
    }
    buttons_->updateGeometry();
    // Drops cached sizes so that the measuring in placeIn() sees the new arrangement.
    content_->layout()->invalidate();
}

void ChoiceDialog::resizeEvent(QResizeEvent* event)
{
    OverlayDialog::resizeEvent(event);
    // Puts the button 12 px from the top and right edges: in a dialog 520 wide it spans x 468 to
    // 508.
    closeButton_->move(width() - padding + closeButtonShift - closeButtonSize, padding - closeButtonShift);
    closeButton_->raise();
}

void ChoiceDialog::paintEvent(QPaintEvent* /*event*/)
{
    paintFrame();
}
