#pragma once

#include "core/app_failure.h"
#include "support/wait.h"

#include <QFuture>
#include <QString>

#include <gtest/gtest.h>

// The future fails with exactly this failure class; gives its message ("" when it did not).
template <class Failure, class T>
[[nodiscard]] QString failureMessage(QFuture<T> future)
{
    try {
        awaitFuture(std::move(future));
    } catch (const Failure& failure) {
        return failure.message();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        return {};
    }
    ADD_FAILURE() << "the operation succeeded";
    return {};
}
