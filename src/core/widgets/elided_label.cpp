/*
 * Draws text wrapped to a limited number of lines, ending in an ellipsis where some of it does not
 * fit. textChanged derives the displayed text from the full one, and layoutFor breaks it into
 * lines for a given width; height, elision state and tooltip all rest on that layout. Changes to
 * text, font or line limit go through textChanged, which also asks the parent layout for new
 * geometry, while colour and alignment only need a repaint.
 */
#include "core/widgets/elided_label.h"

#include "core/text_rules.h"

#include <QEvent>
#include <QPainter>
#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, const QFont& font, ColorRole role, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), role_(role), maxLines_(std::max(1, maxLines))
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth, and wrapped lines would get
    // no room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    textChanged();
}

void ElidedLabel::setText(const QString& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    textChanged();
}

void ElidedLabel::setMaxLines(int maxLines)
{
    // At least one, because layoutFor stops when it holds maxLines_ - 1 lines; a limit of 0 would
    // make that -1, which no list size equals, and the text would run on without limit.
    maxLines_ = std::max(1, maxLines);
    textChanged();
}

void ElidedLabel::setColorRole(ColorRole role)
{
    role_ = role;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

ElidedLabel::Layout ElidedLabel::layoutFor(int width) const
{
    Layout result;
    // With no width nothing can be laid out, but text that is there still counts as elided.
    if (text_.isEmpty() || width <= 0) {
        result.elided = !text_.isEmpty();
        return result;
    }
    const QFontMetrics metrics(font());
    const QString ellipsis = QStringLiteral("…");
    // Drops characters from the end until the text and the ellipsis fit together. In a very narrow
    // label only the ellipsis remains, even if that is wider than the label.
    const auto endWithEllipsis = [&](QString last) {
        while (!last.isEmpty() && metrics.horizontalAdvance(last + ellipsis) > width) {
            last.chop(1);
        }
        return last + ellipsis;
    };
    // Line breaks in the text start new lines; each paragraph wraps on its own.
    const QStringList paragraphs = shaped_.split(u'\n');
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // True when the line just made is the last one allowed. With maxLines_ 2, the first
            // line finds 0 stored lines and is added below; the second finds 1 and takes the whole
            // rest of its paragraph, cut to the width.
            if (result.lines.size() == maxLines_ - 1) {
                // The last line takes what is left of its paragraph, elided; when more
                // paragraphs follow, it ends in an ellipsis anyway.
                const QString rest = paragraph.mid(line.textStart()).trimmed();
                QString last = metrics.elidedText(rest, Qt::ElideRight, width);
                const bool more = p + 1 < paragraphs.size() || cut_;
                if (last == rest && more) {
                    last = endWithEllipsis(last);
                }
                // The label counts as elided either because this line was shortened or because
                // later paragraphs or cut-off text follow it.
                result.elided = last != rest || more;
                result.lines.append(last);
                layout.endLayout();
                return result;
            }
            result.lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) {
            result.lines.append(QString());
        }
    }
    if (cut_ && !result.lines.isEmpty()) {
        // Room to spare, but the text goes on past what was laid out.
        result.lines.back() = endWithEllipsis(result.lines.back());
        result.elided = true;
    }
    return result;
}

bool ElidedLabel::isElided() const
{
    return layoutFor(width()).elided;
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& paragraph : shaped_.split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    }
    // Counts paragraphs, not wrapped lines, as the hint assumes the full width: three paragraphs
    // with a limit of 2 ask for two lines. Wrapping in less width is left to heightForWidth.
    const int lines = std::min<int>(maxLines_, static_cast<int>(shaped_.count(u'\n')) + 1);
    return {widest + 1, lines * metrics.lineSpacing()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QFontMetrics(font()).lineSpacing()};
}

int ElidedLabel::heightForWidth(int width) const
{
    // Text without any lines still takes the height of one, so an empty label does not collapse.
    const auto lines = std::max<qsizetype>(1, layoutFor(width).lines.size());
    return static_cast<int>(lines) * QFontMetrics(font()).lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    // role_ is a pointer to a member of AppPalette, resolved at each paint, so a repaint is enough
    // to pick up new theme colours.
    painter.setPen(isEnabled() ? AppPalette::of(this).*role_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QStringList lines = shownLines();
    int y = 0;
    if (alignment_ & Qt::AlignVCenter) {
        y = (height() - static_cast<int>(lines.size()) * metrics.lineSpacing()) / 2;
    }
    const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), static_cast<int>(horizontal | Qt::AlignVCenter),
            line);
        y += metrics.lineSpacing();
    }
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The whole text as the tooltip, only when some of it is not shown.
        if (isElided()) {
            // Tooltips guess rich text; user data like "<b>" must show as written.
            const QString shown = cut_ ? shaped_ + QStringLiteral("…") : shaped_;
            const QString tip = QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(shown.toHtmlEscaped());
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        } else {
            QToolTip::hideText();
            // An ignored tooltip event goes on to the parent widget, which may have a tooltip of
            // its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ElidedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // A new font changes the measured widths and line height, so the size hints must be asked
        // for again; a new palette or style leads only to a repaint.
        textChanged();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void ElidedLabel::textChanged()
{
    shaped_ = shownTextPart(text_);
    // Cutting is recognised by length alone: a displayed text shorter than the full one means that
    // something was left out, and layoutFor then ends in an ellipsis even with room to spare.
    cut_ = shaped_.size() < text_.size();
    setAccessibleName(shaped_);
    updateGeometry();
    update();
}
