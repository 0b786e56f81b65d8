#pragma once

#include "backends/local/app_database.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/sql.h"
#include "core/app_failure.h"
#include "core/async.h"
#include "core/search_text.h"
#include "core/storage_guard.h"

#include <QFuture>
#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Every local store holds the workspace store's DatabaseFunction and calls it afresh in
// each operation, so it follows a restore without being rebuilt.

// Opens (or reuses) the database and runs the body there as one closure.
template <class F>
[[nodiscard]] auto onDatabase(const DatabaseFunction& database, F body)
    -> QFuture<std::invoke_result_t<F&, Connection&>>
{
    return continueWith(database(),
                        [body = std::move(body)](const QFuture<std::shared_ptr<AppDatabase>>& opened) mutable {
                            return opened.result()->run(std::move(body));
                        });
}

// onDatabase inside storageGuard: the opener's call and failures included.
template <class F>
[[nodiscard]] auto guardedOnDatabase(const DatabaseFunction& database, F body)
    -> QFuture<std::invoke_result_t<F&, Connection&>>
{
    return storageGuard([&database, body = std::move(body)]() mutable { return onDatabase(database, std::move(body)); });
}

namespace database_opener_detail {

[[noreturn]] inline void rethrowWithPrefix(const QString& prefix)
{
    try {
        throw;
    } catch (const std::logic_error&) {
        throw;
    } catch (...) {
        throw StorageFailure(prefix + exceptionText(std::current_exception()), storageCauseOf(std::current_exception()));
    }
}

}  // namespace database_opener_detail

// For stores that name the failed operation themselves: any failure but a programming
// error, AppFailure included, becomes a StorageFailure of the prefix and its text.
template <class F>
[[nodiscard]] auto prefixedOnDatabase(const DatabaseFunction& database, const QString& prefix, F body)
    -> QFuture<std::invoke_result_t<F&, Connection&>>
{
    using R = std::invoke_result_t<F&, Connection&>;
    QFuture<R> future;
    try {
        future = onDatabase(database, std::move(body));
    } catch (...) {
        try {
            database_opener_detail::rethrowWithPrefix(prefix);
        } catch (...) {
            return failedFuture<R>(std::current_exception());
        }
    }
    return continueWith(future, [prefix](QFuture<R> finished) {
        try {
            if constexpr (std::is_void_v<R>) {
                finished.waitForFinished();
            } else {
                return finished.result();
            }
        } catch (...) {
            database_opener_detail::rethrowWithPrefix(prefix);
        }
    });
}

// The words of a search query as a WHERE condition over a column named in code.
[[nodiscard]] inline SqlWhere matchingWords(const QString& column, const QString& query)
{
    const SqlCondition condition = matchesAllWords(column, query);
    SqlWhere where{condition.sql, {}};
    for (const QVariant& value : condition.values) {
        where.values.append(SqlValue(value.toString()));
    }
    return where;
}
