/*
 * Sorts the exception being handled by rethrowing it and catching it by type; with no exception
 * active, the bare throw would end the program.
 */
#include "core/storage_guard.h"

namespace storage_guard_detail {

void rethrowAsStorageFailure()
{
    try {
        throw;
    } catch (const AppFailure&) {
        throw;
    } catch (const std::logic_error&) {
        throw;
    } catch (...) {
        throw StorageFailure(QStringLiteral("Ошибка базы данных: ") + exceptionText(std::current_exception()),
                             storageCauseOf(std::current_exception()));
    }
}

}  // namespace storage_guard_detail
