#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// Where the installation key lives. Calls come from the UI thread.
class DatabaseKeyStore {
public:
    virtual ~DatabaseKeyStore() = default;

    // The stored key text, unchecked, or none when nothing is stored.
    [[nodiscard]] virtual QFuture<std::optional<QString>> read() = 0;
    // Stores the key, replacing an earlier one.
    [[nodiscard]] virtual QFuture<void> write(const QString& key) = 0;
};
