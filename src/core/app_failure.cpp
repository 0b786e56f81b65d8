/*
 * Turns failures into text and storage causes, rethrowing a held exception to tell its class.
 */
#include "core/app_failure.h"

const char* AppFailure::what() const noexcept
{
    // Built on first use and kept in the object, so the returned pointer outlives this call.
    if (what_.empty()) {
        try {
            what_ = toString().toStdString();
        } catch (...) {
            return "AppFailure";
        }
    }
    return what_.c_str();
}

QString exceptionText(const std::exception_ptr& error)
{
    // The pointer must not be null, as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(error);
    } catch (const AppFailure& failure) {
        // Comes before std::exception, its base, which would otherwise catch it.
        return failure.toString();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

StorageCause storageCauseOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StorageFailure& failure) {
        return failure.cause();
    } catch (const CausedError& caused) {
        return caused.cause();
    } catch (...) {
        return StorageCause::storage;
    }
}

StorageCause storageCauseOf(const AppFailure& failure)
{
    const auto* storage = dynamic_cast<const StorageFailure*>(&failure);
    return storage != nullptr ? storage->cause() : StorageCause::storage;
}
