#pragma once

#include <QObject>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

// The state of a value that loads asynchronously. A reload or a failure keeps the
// last value, so watchers can go on showing it.
template <class T>
struct AsyncValue {
    std::optional<T> value;
    std::exception_ptr error;
    bool isLoading = true;

    [[nodiscard]] bool hasValue() const { return value.has_value(); }
    [[nodiscard]] bool hasError() const { return error != nullptr; }
};

// The signal half of AsyncNotifier (a template cannot declare signals).
class AsyncNotifierSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};
