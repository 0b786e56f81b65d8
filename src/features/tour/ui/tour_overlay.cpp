#include "features/tour/ui/tour_overlay.h"

#include "app/theme/app_palette.h"
#include "features/tour/ui/tour_card.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

constexpr int targetPadding = 6;
constexpr qreal cutOutRadius = 8;
constexpr qreal outlineWidth = 3;

}  // namespace

TourOverlay::TourOverlay(QWidget* host) : QWidget(host), host_(host)
{
    setObjectName(QStringLiteral("tourOverlay"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget* /*old*/, QWidget* now) { keepFocusInCard(now); });
}

TourOverlay::~TourOverlay()
{
    disconnect(focusWatch_);
}

void TourOverlay::highlight(const TourStatePtr& state, QWidget* target, std::function<QWidget*()> find,
                            bool orderStatusesShown)
{
    if (card_ != nullptr) {
        // The old card may be the sender of the click that led here.
        card_->hide();
        card_->deleteLater();
    } else {
        QWidget* focused = QApplication::focusWidget();
        previousFocus_ = (focused != nullptr && !isAncestorOf(focused)) ? focused : nullptr;
    }
    card_ = new TourCard(state, this);
    card_->setOrderStatusesShown(orderStatusesShown);
    // Its height follows its texts once the style sheet has given them their fonts.
    card_->installEventFilter(this);
    connect(card_, &TourCard::nextClicked, this, &TourOverlay::nextClicked);
    connect(card_, &TourCard::backClicked, this, &TourOverlay::backClicked);
    connect(card_, &TourCard::skipClicked, this, &TourOverlay::skipClicked);
    find_ = std::move(find);
    follow(target);
    setGeometry(host_->rect());
    show();
    raise();
    // Shown first: a layout counts the lines of a card not shown yet as empty.
    card_->show();
    relayout();
    card_->mainButton()->setFocus(Qt::OtherFocusReason);
}

void TourOverlay::close()
{
    unfollow();
    find_ = nullptr;
    if (card_ != nullptr) {
        card_->hide();
        card_->deleteLater();
        card_ = nullptr;
    }
    if (!isVisible() && isHidden()) {
        return;
    }
    hide();
    if (previousFocus_ != nullptr && previousFocus_->isVisible()) {
        previousFocus_->setFocus(Qt::OtherFocusReason);
    }
    previousFocus_ = nullptr;
}

std::optional<QRect> TourOverlay::cutOut() const
{
    if (target_ == nullptr || !target_->isVisible() || target_->rect().isEmpty()) {
        return std::nullopt;
    }
    const QRect inHost(target_->mapTo(host_, QPoint()), target_->size());
    // A target at the window's edge (the first menu entry) gets a tighter cut-out on that side,
    // so that the outline drawn around it stays inside the window.
    const int inset = static_cast<int>(std::ceil(outlineWidth));
    return inHost.adjusted(-targetPadding, -targetPadding, targetPadding, targetPadding)
        .intersected(host_->rect().adjusted(inset, inset, -inset, -inset));
}

void TourOverlay::follow(QWidget* target)
{
    unfollow();
    target_ = target;
    // The target moves with every ancestor: a scroll area, a layout switch, a menu.
    for (QWidget* widget = target; widget != nullptr && widget != host_; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
    }
    if (target != nullptr) {
        connect(target, &QObject::destroyed, this, &TourOverlay::relayoutSoon);
    }
}

void TourOverlay::unfollow()
{
    for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
        if (widget != nullptr) {
            widget->removeEventFilter(this);
        }
    }
    watched_.clear();
    if (target_ != nullptr) {
        disconnect(target_, &QObject::destroyed, this, &TourOverlay::relayoutSoon);
    }
    target_ = nullptr;
}

void TourOverlay::relayoutSoon()
{
    // A menu rebuilt at a breakpoint hides its old entries before the new ones exist.
    if (relayoutPending_) {
        return;
    }
    relayoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        relayoutPending_ = false;
        relayout();
    });
}

void TourOverlay::relayout()
{
    if (card_ == nullptr) {
        return;
    }
    if (!cutOut() && find_) {
        QWidget* found = find_();
        if (found != target_) {
            follow(found);
        }
    }
    if (geometry() != host_->rect()) {
        setGeometry(host_->rect());
    }
    const int width = tourCardWidth(this->width());
    card_->ensurePolished();
    const int wanted = card_->heightForWidth(width);
    const QRect placed = placeTourCard(size(), cutOut(), wanted);
    card_->setCut(placed.height() < wanted);
    card_->setGeometry(placed);
    update();
}

void TourOverlay::keepFocusInCard(QWidget* now)
{
    // A page that focuses a field when it loads must not take the keys mid-tour.
    if (card_ == nullptr || !isVisible() || now == nullptr || card_->isAncestorOf(now) || !host_->isAncestorOf(now)) {
        return;
    }
    if (now != this) {
        previousFocus_ = now;
    }
    card_->mainButton()->setFocus(Qt::OtherFocusReason);
}

bool TourOverlay::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The page's shortcuts wait until the tour is over.
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        event->accept();
        return true;
    case QEvent::Resize:
        relayoutSoon();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TourOverlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::LayoutRequest:
        relayoutSoon();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TourOverlay::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRect(QRectF(rect()));
    const std::optional<QRect> cut = cutOut();
    if (cut) {
        QPainterPath hole;
        hole.addRoundedRect(QRectF(*cut), cutOutRadius, cutOutRadius);
        dim = dim.subtracted(hole);
    }
    painter.fillPath(dim, QColor(0, 0, 0, 140));
    if (cut) {
        const qreal half = outlineWidth / 2;
        painter.setPen(QPen(AppPalette::of(this).accent, outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(*cut).adjusted(-half, -half, half, half), cutOutRadius + half, cutOutRadius + half);
    }
}

void TourOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    const std::optional<QRect> cut = cutOut();
    // A click on the card's own surface, where it lies over the target, is not the target's.
    const bool onCard = card_ != nullptr && card_->geometry().contains(at);
    if (cut && cut->contains(at) && !onCard) {
        Q_EMIT targetClicked();
    }
}

void TourOverlay::keyPressEvent(QKeyEvent* event)
{
    // Escape too: the tour ends only by its buttons.
    event->accept();
}

bool TourOverlay::focusNextPrevChild(bool next)
{
    if (card_ == nullptr) {
        return true;
    }
    QList<QWidget*> chain;
    for (QWidget* widget = card_->nextInFocusChain(); widget != nullptr && widget != card_;
         widget = widget->nextInFocusChain()) {
        if (card_->isAncestorOf(widget) && widget->isVisibleTo(card_) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            chain << widget;
        }
    }
    if (chain.isEmpty()) {
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype target = 0;
    if (at < 0) {
        target = next ? 0 : chain.size() - 1;
    } else {
        target = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    }
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
