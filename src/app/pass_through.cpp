/*
 * A layout without margins or spacing gives the child the whole frame.
 */
#include "app/pass_through.h"

#include <QVBoxLayout>

PassThrough::PassThrough(QWidget* child, QWidget* parent) : QWidget(parent), child_(child)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}
