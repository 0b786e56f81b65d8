#pragma once

#include "core/app_failure.h"
#include "core/async.h"

#include <QFuture>

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace storage_guard_detail {

// Called inside a catch block: failures and programming errors leave unchanged,
// everything else becomes a StorageFailure.
[[noreturn]] void rethrowAsStorageFailure();

template <class T>
struct IsFuture : std::false_type {};
template <class T>
struct IsFuture<QFuture<T>> : std::true_type {
    using Value = T;
};

}  // namespace storage_guard_detail

// Runs a storage action. The action may return a QFuture (the guard then returns a future
// of the same type) or a plain value (the guard returns it directly, for use inside a
// closure on the database thread).
template <class F>
[[nodiscard]] auto storageGuard(F&& action) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    if constexpr (storage_guard_detail::IsFuture<R>::value) {
        using Value = typename storage_guard_detail::IsFuture<R>::Value;
        R future;
        try {
            future = action();
        } catch (...) {
            try {
                storage_guard_detail::rethrowAsStorageFailure();
            } catch (...) {
                return failedFuture<Value>(std::current_exception());
            }
        }
        return continueWith(future, [](R finished) {
            try {
                if constexpr (std::is_void_v<Value>) {
                    finished.waitForFinished();
                } else {
                    return finished.result();
                }
            } catch (...) {
                storage_guard_detail::rethrowAsStorageFailure();
            }
        });
    } else {
        try {
            return action();
        } catch (...) {
            storage_guard_detail::rethrowAsStorageFailure();
        }
    }
}
