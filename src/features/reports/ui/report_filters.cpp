/*
 * Paints the filter chips and lays out a row of them under a caption. A chip's width depends on
 * its checked state, so sizeHint and paintEvent work from the same padding and check-mark sizes,
 * and a toggle asks the layout for a new size. Hover is tracked through the enter and leave
 * events, which repaint. A row creates its chips with empty text; its owner fills them in through
 * chips().
 */
#include "features/reports/ui/report_filters.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/flow_layout.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int chipHeight = 32;
constexpr int chipPadding = 12;
constexpr int checkSize = 16;

}  // namespace

ReportChip::ReportChip(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    // Without this, setChecked would have no effect and no chip could show as chosen.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(appTextFont(AppTextRole::labelLarge));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The check mark makes a chosen chip wider.
    connect(this, &QAbstractButton::toggled, this, [this] { updateGeometry(); });
}

QSize ReportChip::sizeHint() const
{
    // The mark takes 16 px plus a 6 px gap, so a text 50 px wide needs 74 px unchecked and 96 px
    // checked. paintEvent shifts the text by the same 22 px; change both together.
    const int check = isChecked() ? checkSize + 6 : 0;
    return {chipPadding * 2 + check + fontMetrics().horizontalAdvance(text()), chipHeight};
}

void ReportChip::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px outline falls on whole pixels and stays inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = isChecked() ? palette.tint : palette.surface;
    if (hovered_ || isDown()) {
        // A factor below 100 makes darker() lighten: 80 brightens the fill on a dark palette, 106
        // dims it slightly on a light one.
        fill = fill.darker(palette.isDark() ? 80 : 106);
    }
    painter.setPen(QPen(isChecked() ? palette.text : palette.border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);
    if (hasFocus()) {
        painter.setPen(QPen(palette.accentText, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
    }
    int x = chipPadding;
    if (isChecked()) {
        paintAppIcon(painter, QRectF(x, (height() - checkSize) / 2.0, checkSize, checkSize), u"check",
                     isChecked() ? palette.onTint : palette.text);
        x += checkSize + 6;
    }
    painter.setPen(isChecked() ? palette.onTint : palette.text);
    painter.drawText(QRect(x, 0, width() - x - chipPadding, height()), Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
}

void ReportChip::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ReportChip::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

ReportFilterRow::ReportFilterRow(int chips, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    caption_ = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, this);
    column->addWidget(caption_);
    auto* chipBox = new QWidget(this);
    auto* flow = new FlowLayout(chipBox, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < chips; ++i) {
        auto* chip = new ReportChip(QString(), chipBox);
        chip->setObjectName(QStringLiteral("chip%1").arg(i));
        flow->addWidget(chip);
        chips_.append(chip);
    }
    column->addWidget(chipBox);
}

void ReportFilterRow::setCaption(const QString& caption)
{
    caption_->setText(caption);
}
