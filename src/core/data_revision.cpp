/*
 * Raises the counter before emitting, so a listener that calls state() already reads the new
 * value.
 */
#include "core/data_revision.h"

void DataRevision::bump()
{
    ++state_;
    Q_EMIT changed(state_);
}
