/*
 * Builds a row of checkable buttons, painted by hand, of which the base widget marks one as
 * selected. Each click is passed to tapped() with the segment's index, while selection from code
 * goes through setSelectedIndex(). New options replace all the buttons rather than altering them.
 */
#include "core/widgets/app_segmented.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/focus_ring.h"
#include "core/widgets/flow_layout.h"

#include <QPainter>

AppSegment::AppSegment(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setFont(appFont(14, 600));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // A selected segment is filled with the text colour: its ring is drawn in the lettering's.
    connect(this, &QAbstractButton::toggled, this,
        [this](bool checked) { setFocusRingStyle(this, checked ? FocusRingStyle::onText : FocusRingStyle::edge); });
}

QSize AppSegment::sizeHint() const
{
    // Text width plus 13 of padding and 1 of border on each side: a label 50 wide gives 50 + 26 +
    // 2 = 78.
    return {fontMetrics().horizontalAdvance(text()) + 2 * 13 + 2, 40};
}

void AppSegment::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    const QRect box = rect();
    // The border is what remains of this fill after the inside, 1 px smaller on each side, is
    // painted over it.
    painter.fillRect(box, palette.border);
    const QRect inside = box.adjusted(1, 1, -1, -1);
    painter.fillRect(inside, isChecked() ? palette.text : palette.surface);
    // A selected segment shows no hover tint, as it is already filled with the text colour.
    if (underMouse() && !isChecked()) {
        QColor hover = palette.text;
        hover.setAlphaF(0.06F);
        painter.fillRect(inside, hover);
    }
    painter.setPen(isChecked() ? palette.surface : palette.text);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

AppSegmentedBase::AppSegmentedBase(QWidget* parent) : QWidget(parent)
{
    new FlowLayout(this, -1, -1);
}

void AppSegmentedBase::setSegments(const QStringList& labels, int selectedIndex)
{
    // Later: the owner may set new options from inside a segment's click.
    for (AppSegment* old : segments_) {
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    segments_.clear();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* segment = new AppSegment(labels[i], this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        // An index outside the list, such as -1, leaves every segment unselected.
        segment->setChecked(i == selectedIndex);
        segment->setAttribute(Qt::WA_Hover);
        const int index = static_cast<int>(i);
        // A checkable button has already switched its own state when clicked arrives, so tapped()
        // starts from the changed state.
        connect(segment, &QAbstractButton::clicked, this, [this, index] { tapped(index); });
        layout()->addWidget(segment);
        segments_.append(segment);
    }
    updateGeometry();
}

void AppSegmentedBase::setSelectedIndex(int index)
{
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        // setChecked() emits toggled but not clicked, so selecting from code updates the focus
        // ring without calling tapped().
        segments_[i]->setChecked(i == index);
    }
}
