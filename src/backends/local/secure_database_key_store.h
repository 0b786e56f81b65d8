#pragma once

#include "backends/local/database_key_store.h"

#include <QString>

// The key in the system's protected storage (Secret Service, Keychain, Credential Manager)
// under the entry "dorvane_k_database_key". Without a reachable store the jobs fail with
// KeyStoreError; the key is never kept in a plaintext fallback.
class SecureDatabaseKeyStore final : public DatabaseKeyStore {
public:
    static inline const QString entryName = QStringLiteral("dorvane_k_database_key");

    [[nodiscard]] QFuture<std::optional<QString>> read() override;
    [[nodiscard]] QFuture<void> write(const QString& key) override;
};
