/*
 * Sizes, places and draws the card that shows one tour step. Two free functions compute the card's
 * rectangle inside its host, and the widget reports the height its texts and buttons need at a
 * given width. A card belongs to the one state it was built with: which buttons exist is decided
 * in the constructor, and a later step needs a new card. The buttons only emit signals; the card
 * itself moves nothing.
 */
#include "features/tour/ui/tour_card.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/retranslate.h"
#include "features/tour/ui/tour_step_text.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int hostInset = 16;
constexpr int maxCardWidth = 380;
constexpr int sidePadding = 20;
constexpr int endPadding = 16;
constexpr int buttonsGap = 16;
// Between the cut-out's outline and the card.
constexpr int targetGap = 12;

QFont weighted(AppTextRole role, int weight)
{
    QFont font = appTextFont(role);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// Plain text is set explicitly because a label otherwise guesses the format and could read a text
// with tags as markup.
AppLabel* cardLine(const QFont& font, AppLabel::ColorRole role, const QString& name, QWidget* parent)
{
    auto* label = new AppLabel(QString(), font, role, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// A host 1000 wide gives 380, one 360 wide gives 328, and one 20 wide gives 0 instead of -12.
int tourCardWidth(int hostWidth)
{
    return std::max(0, std::min(maxCardWidth, hostWidth - 2 * hostInset));
}

// In an 800 x 600 host with a card 200 high, a cut-out from y 100, 50 high, puts the card below at
// 162. A cut-out from y 450 leaves no room below (512 + 200 passes 584), so the card goes above,
// at 238. If neither side has room, y stays centred and the card may cover the cut-out.
QRect placeTourCard(const QSize& host, const std::optional<QRect>& cutOut, int cardHeight)
{
    const int width = tourCardWidth(host.width());
    const int room = std::max(0, host.height() - 2 * hostInset);
    const int height = std::clamp(cardHeight, 0, room);
    const int lowest = std::max(hostInset, host.height() - hostInset - height);
    int x = (host.width() - width) / 2;
    int y = (host.height() - height) / 2;
    if (cutOut) {
        x = cutOut->center().x() - width / 2;
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1.
        const int below = cutOut->bottom() + 1 + targetGap;
        const int above = cutOut->top() - targetGap - height;
        if (below + height <= host.height() - hostInset) {
            y = below;
        } else if (above >= hostInset) {
            y = above;
        }
    }
    // std::clamp needs its lower bound not to exceed the upper one; the min and max keep that true
    // in tiny hosts. At a width of 20 the bounds are 10 and 16, where the plain insets would give
    // 16 and 4.
    x = std::clamp(x, std::min(hostInset, host.width() / 2), std::max(hostInset, host.width() - hostInset - width));
    y = std::clamp(y, std::min(hostInset, host.height() / 2), lowest);
    return {x, y, width, height};
}

// The state must not be null, as it is read without a check. The final retranslate() fills the
// empty labels and buttons, so it has to follow their creation.
TourCard::TourCard(TourStatePtr state, QWidget* parent) : QWidget(parent), state_(std::move(state))
{
    setObjectName(QStringLiteral("tourCard"));
    setAttribute(Qt::WA_StyledBackground, false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sidePadding, endPadding, sidePadding, endPadding);
    column->setSpacing(0);

    // The lines scroll when the card is cut to a short window; the buttons stay.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("tourCardScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card is as tall as its lines at the full width: a bar that appears anyway would take
    // its width and wrap the text once more, cutting the last line.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With its height hint ignored, the scroll area gives way first when the card is too short,
    // and its stretch lets it take whatever the buttons leave.
    scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    scroll_->viewport()->setAutoFillBackground(false);
    lines_ = new QWidget(scroll_);
    lines_->setAutoFillBackground(false);
    auto* linesColumn = new QVBoxLayout(lines_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(0);
    news_ = cardLine(weighted(AppTextRole::labelLarge, 600), &AppPalette::accentText, QStringLiteral("tourCardNews"), lines_);
    progress_ = cardLine(appTextFont(AppTextRole::labelMedium), &AppPalette::mutedText, QStringLiteral("tourCardProgress"), lines_);
    title_ = cardLine(weighted(AppTextRole::titleMedium, 600), &AppPalette::text, QStringLiteral("tourCardTitle"), lines_);
    body_ = cardLine(appTextFont(AppTextRole::bodyMedium), &AppPalette::text, QStringLiteral("tourCardBody"), lines_);
    if (state_->whatsNew) {
        linesColumn->addWidget(news_);
        linesColumn->addSpacing(2);
    } else {
        // The label stays a child of lines_ but outside the layout; left visible, it would lie
        // over the other lines at the top left corner. It still exists, so retranslate() can set
        // its text without a check.
        news_->hide();
    }
    linesColumn->addWidget(progress_);
    linesColumn->addSpacing(6);
    linesColumn->addWidget(title_);
    linesColumn->addSpacing(8);
    linesColumn->addWidget(body_);
    linesColumn->addStretch(1);
    scroll_->setWidget(lines_);
    column->addWidget(scroll_, 1);
    column->addSpacing(buttonsGap);

    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The skip button wraps onto its own line first; back and next keep together on the right.
    auto* flow = new FlowLayout(nullptr, 8, 8, FlowLayout::Justify::end);
    // On the last step there is nothing left to skip; skip_ then stays null, as back_ does on the
    // first reachable step.
    if (!state_->isLast()) {
        skip_ = dialogButton(QString(), AppButtonKind::text, QStringLiteral("tourSkip"), buttons_);
        flow->addWidget(skip_);
        connect(skip_, &QPushButton::clicked, this, &TourCard::skipClicked);
    }
    // A widget of its own makes the two buttons a single item for the flow layout, which therefore
    // cannot break the line between them.
    auto* pair = new QWidget(buttons_);
    auto* pairRow = new QHBoxLayout(pair);
    pairRow->setContentsMargins(0, 0, 0, 0);
    pairRow->setSpacing(8);
    if (state_->hasPrevious()) {
        back_ = dialogButton(QString(), AppButtonKind::outlined, QStringLiteral("tourBack"), pair);
        pairRow->addWidget(back_);
        connect(back_, &QPushButton::clicked, this, &TourCard::backClicked);
    }
    next_ = dialogButton(QString(), AppButtonKind::filled, QStringLiteral("tourNext"), pair);
    pairRow->addWidget(next_);
    connect(next_, &QPushButton::clicked, this, &TourCard::nextClicked);
    flow->addWidget(pair);
    row->addLayout(flow);
    column->addWidget(buttons_);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

// Repeats the sums of the constructor's layout: both end paddings, the lines, the gap and the
// buttons, measured at the width inside the side paddings (340 for a card of 380). A change to
// margins or spacing there has to be made here too, or the lines get too little or too much room.
// The lines are measured directly because the scroll area hides their real height.
int TourCard::heightForWidth(int width) const
{
    const int inner = std::max(0, width - 2 * sidePadding);
    return 2 * endPadding + lines_->layout()->totalHeightForWidth(inner) + buttonsGap
        + buttons_->layout()->totalHeightForWidth(inner);
}

QSize TourCard::sizeHint() const
{
    return {maxCardWidth, heightForWidth(maxCardWidth)};
}

void TourCard::setOrderStatusesShown(bool shown)
{
    if (shown != orderStatusesShown_) {
        orderStatusesShown_ = shown;
        retranslate();
    }
}

// Leaves the height alone: it only decides whether a scroll bar may appear, so the caller has to
// cut the card itself.
void TourCard::setCut(bool cut)
{
    scroll_->setVerticalScrollBarPolicy(cut ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Also runs when the language or the order statuses change, so it sets every text again. New texts
// can wrap differently, so updateGeometry() tells an enclosing layout to ask for the size once
// more.
void TourCard::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const TourStepText step = tourStepText(texts, state_->current(), orderStatusesShown_);
    news_->setText(texts.tourNews());
    // Positions count from 0 and the display from 1. Missing steps keep their number: passing over
    // the second of 5 steps takes the display from 1 straight to 3.
    progress_->setText(texts.tourProgress(step.section, state_->index + 1, static_cast<int>(state_->steps.size())));
    title_->setText(step.title);
    body_->setText(step.body);
    if (skip_ != nullptr) {
        skip_->setText(texts.tourSkip());
    }
    if (back_ != nullptr) {
        back_->setText(texts.tourBack());
    }
    next_->setText(state_->isLast() ? texts.tourDone() : texts.tourNext());
    updateGeometry();
}

// The palette is looked up at each paint, so the next repaint uses the current colours. The drop
// shadow is made from the painted shape and follows these rounded corners.
void TourCard::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppPalette::of(this).surface);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}
