/*
 * Draws the parts of a table: tinted bands, column headings that wrap, and rows that can be
 * tapped. A heading has one wrapping routine, which both its height calculation and its painting
 * use, so the space reserved matches the lines drawn. A row nests its child in a padded box with a
 * rule on top, puts that box in a hover highlight, and handles press and release itself to
 * recognise a tap.
 */
#include "core/widgets/app_table.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/hover_highlight.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class RowBox final : public QWidget {
public:
    explicit RowBox(QWidget* child)
    {
        setMinimumHeight(50);
        auto* layout = new QHBoxLayout(this);
        // The rule above takes the first pixel.
        layout->setContentsMargins(12, 7, 12, 6);
        layout->addWidget(child, 1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter(this).fillRect(QRect(0, 0, width(), 1), AppPalette::of(this).divider);
    }
};

} // namespace

AppTableBand::AppTableBand(QWidget* child, QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(36);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 7, 12, 7);
    layout->addWidget(child, 1, Qt::AlignVCenter);
}

void AppTableBand::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette.tint);
    painter.fillRect(QRect(0, 0, width(), 1), palette.border);
    painter.fillRect(QRect(0, height() - 1, width(), 1), palette.border);
}

AppTableHeading::AppTableHeading(const QString& label, Qt::Alignment textAlign, QWidget* parent)
    : QWidget(parent), label_(label), align_(textAlign)
{
    setFont(appLabelStyle(QColor()).font);
    // Free to grow in height: a wrapped heading takes the lines its width needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AppTableHeading::setLabel(const QString& label)
{
    label_ = label;
    // The size hints are computed from the label, so the layout has to ask for them again; a
    // repaint alone would keep the old height.
    updateGeometry();
    update();
}

// Fills lines greedily, word by word. With a width of 60, a space of 4 and words of 40, 30 and 25,
// the second word would make 74 and starts a new line, while the third brings that line to 59 and
// stays on it.
QStringList AppTableHeading::shownLines(int width) const
{
    if (width < 0) {
        width = this->width();
    }
    const QFontMetrics metrics = fontMetrics();
    // Before the layout gives it a width, and where the whole text fits, one line.
    if (width <= 0 || metrics.horizontalAdvance(label_) <= width) {
        return {label_};
    }
    QStringList lines;
    QString line;
    for (const QString& word : label_.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is taken even when it is too wide, so no empty line is put in
        // front of it.
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines << line;
        line = word;
    }
    lines << line;
    // Lines of several words already fit, so only a lone word that is too wide gets shortened
    // here.
    for (QString& shown : lines) {
        shown = metrics.elidedText(shown, Qt::ElideRight, width);
    }
    return lines;
}

QSize AppTableHeading::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(label_), fontMetrics().height()};
}

bool AppTableHeading::hasHeightForWidth() const
{
    return true;
}

int AppTableHeading::heightForWidth(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const auto lines = static_cast<int>(shownLines(width).size());
    // The first line counts its full height and each further one a line spacing: with a height of
    // 16 and a spacing of 18, three lines need 52. The painting uses the same sum.
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
}

QSize AppTableHeading::minimumSizeHint() const
{
    // A minimum width of zero lets a column become narrower than its text, which is what makes
    // wrapping happen.
    return {0, fontMetrics().height()};
}

void AppTableHeading::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(AppPalette::of(this).mutedText);
    const QFontMetrics metrics = fontMetrics();
    const QStringList lines = shownLines();
    const auto count = static_cast<int>(lines.size());
    const int used = metrics.height() + (count - 1) * metrics.lineSpacing();
    int top = (height() - used) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, top, width(), metrics.height()),
            static_cast<int>(align_ | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

AppTableRow::AppTableRow(QWidget* child, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    highlight_ = new HoverHighlight(new RowBox(child), this);
    layout->addWidget(highlight_);
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
    }
}

void AppTableRow::mousePressEvent(QMouseEvent* event)
{
    pressed_ = onTap_ && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void AppTableRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap needs a left press that began on this row and a left release still inside it; dragging
    // off the row before letting go cancels it.
    const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (tapped) {
        // Last: the callback may rebuild the list and delete this row.
        const std::function<void()> onTap = onTap_;
        // The call goes through the local copy because deleting the row also destroys onTap_,
        // which must not happen to a function while it runs.
        onTap();
    }
}
