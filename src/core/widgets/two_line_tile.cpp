/*
 * Builds the tile as a padded row inside a hover highlight and afterwards changes only its texts,
 * its side widgets and its callback. Mouse and key input meet in tap(), which runs the stored
 * callback. Whether the tile reacts is decided by setOnTap: an empty callback also takes away the
 * hand cursor and the focus.
 */
#include "core/widgets/two_line_tile.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/hover_highlight.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TwoLineTile::TwoLineTile(const QString& title, std::optional<QString> secondLine, std::function<void()> onTap,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("twoLineTile"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget();
    content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    row_ = new QHBoxLayout(content);
    row_->setContentsMargins(16, 8, 16, 8);
    row_->setSpacing(16);
    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    title_ = new ElidedLabel(title, appTextFont(AppTextRole::bodyLarge), &AppPalette::text, 1, content);
    title_->setObjectName(QStringLiteral("tileTitle"));
    second_ = new ElidedLabel(secondLine.value_or(QString()), appTextFont(AppTextRole::bodyMedium),
        &AppPalette::mutedText, 1, content);
    second_->setObjectName(QStringLiteral("tileSecondLine"));
    // An empty string counts as no second line, so the hidden label takes no height and the title
    // stands alone; setSecondLine keeps the same rule.
    second_->setVisible(secondLine.has_value() && !secondLine->isEmpty());
    texts->addWidget(title_);
    texts->addWidget(second_);
    row_->addLayout(texts, 1);
    content->setMinimumHeight(56);
    highlight_ = new HoverHighlight(content, this);
    outer->addWidget(highlight_);
    // After title_ is made, because setOnTap reads its text for the accessible name.
    setOnTap(std::move(onTap));
}

void TwoLineTile::setTitle(const QString& title)
{
    title_->setText(title);
}

void TwoLineTile::setSecondLine(std::optional<QString> secondLine)
{
    second_->setText(secondLine.value_or(QString()));
    second_->setVisible(secondLine.has_value() && !secondLine->isEmpty());
}

void TwoLineTile::replaceSlot(QWidget*& slot, QWidget* widget, int index)
{
    // Setting the widget already in the slot must stop here, or the code below would delete it and
    // then put it back.
    if (slot == widget) {
        return;
    }
    if (slot != nullptr) {
        row_->removeWidget(slot);
        // Hidden at once, but deleted only from the event loop, so a slot may be replaced from
        // within a handler of its old widget.
        slot->hide();
        slot->deleteLater();
    }
    slot = widget;
    if (widget != nullptr) {
        row_->insertWidget(index, widget, 0, Qt::AlignVCenter);
        widget->show();
    }
}

void TwoLineTile::setLeading(QWidget* leading)
{
    replaceSlot(leading_, leading, 0);
}

void TwoLineTile::setTrailing(QWidget* trailing)
{
    replaceSlot(trailing_, trailing, row_->count());
}

void TwoLineTile::setOnTap(std::function<void()> onTap)
{
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleName(title_->text());
}

bool TwoLineTile::isHovered() const
{
    return highlight_->isHovered();
}

void TwoLineTile::mousePressEvent(QMouseEvent* event)
{
    // Arms the tap; a press with another button or without a callback disarms it.
    pressed_ = onTap_ && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TwoLineTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the tile cancels the tap. All members are read and reset before tap()
    // runs, since the tile may be gone after it.
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (tapped) {
        tap();
    }
}

void TwoLineTile::keyPressEvent(QKeyEvent* event)
{
    if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        tap();
        // Handled keys stop here; the others go to QWidget, which passes them on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

void TwoLineTile::tap()
{
    if (onTap_) {
        // A copy, and last: the callback may close a picker and delete this tile.
        const std::function<void()> onTap = onTap_;
        onTap();
    }
}

void TwoLineTile::paintEvent(QPaintEvent* /*event*/)
{
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        QPainter painter(this);
        painter.setPen(QPen(AppPalette::of(this).accentText, 2));
        // The pen is 2 wide and reaches 1 to each side of its line, so the inset of 1 keeps the
        // whole ring inside: the left edge covers 0 to 2.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TwoLineTile::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The ring depends on hasFocus(), so it has to be drawn anew here and erased when the focus
    // goes.
    update();
}

void TwoLineTile::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
