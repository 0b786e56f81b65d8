/*
 * Logs an exception's text and place as one critical message.
 */
#include "core/async.h"

#include "core/app_failure.h"

#include <QtGlobal>

void reportUnexpected(const std::exception_ptr& error, const char* where)
{
    qCritical("Unexpected error in %s: %s", where, qUtf8Printable(exceptionText(error)));
}
