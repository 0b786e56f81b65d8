/*
 * Lays record cells side by side and lets a line change between its wide and stacked form. A
 * resize compares the line's own width with the threshold, and crossing it replaces the layout
 * around the same cells.
 */
#include "features/links/ui/record_columns.h"

#include <QHBoxLayout>
#include <QResizeEvent>

QHBoxLayout* recordColumnsLayout(const QList<RecordColumn>& columns, const QList<QWidget*>& cells)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(recordColumnGap);
    for (qsizetype i = 0; i < columns.size() && i < cells.size(); ++i) {
        QWidget* cell = cells.at(i);
        const RecordColumn& column = columns.at(i);
        if (column.fixedWidth > 0) {
            cell->setFixedWidth(column.fixedWidth);
            row->addWidget(cell, 0);
        } else {
            // Clears the limits an earlier fixed width would leave on a reused cell; otherwise it
            // could not follow its share.
            cell->setMinimumWidth(0);
            cell->setMaximumWidth(QWIDGETSIZE_MAX);
            QSizePolicy policy = cell->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Ignored);
            cell->setSizePolicy(policy);
            row->addWidget(cell, column.share);
        }
        cell->show();
    }
    return row;
}

RecordLine::RecordLine(int wideFromWidth, QWidget* parent) : QWidget(parent), wideFrom_(wideFromWidth)
{
    setObjectName(QStringLiteral("recordLine"));
}

void RecordLine::setArrange(Arrange arrange)
{
    arrange_ = std::move(arrange);
    // A widget refuses a second layout, so the old one goes first; deleting it leaves the cells
    // alive.
    delete layout();
    setLayout(arrange_(wide_));
}

void RecordLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a threshold of 600, growing from 599 to 600 switches to wide.
    apply(event->size().width() >= wideFrom_);
}

void RecordLine::apply(bool wide)
{
    if (wide == wide_ || !arrange_) {
        return;
    }
    wide_ = wide;
    delete layout();
    setLayout(arrange_(wide));
}
