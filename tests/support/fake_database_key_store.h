/*
 * Holds one optional key in memory and answers reads and writes with futures. A read can be parked
 * until releaseRead(), and both operations can be made to fail; the counters go up before either
 * is decided, so failed and held calls count too.
 */
#pragma once

#include "backends/local/database_key_store.h"
#include "core/async.h"

#include <QPromise>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// An in-memory key store; counts reads and writes, and can be told to fail.
class FakeDatabaseKeyStore final : public DatabaseKeyStore {
public:
    explicit FakeDatabaseKeyStore(std::optional<QString> key = std::nullopt) : key(std::move(key)) {}

    [[nodiscard]] QFuture<std::optional<QString>> read() override
    {
        ++reads;
        // Checked before failing, so a held read still ends with the key when failing is set.
        if (holdReads) {
            // There is one slot, so release a held read before the next one starts.
            heldRead = std::make_shared<QPromise<std::optional<QString>>>();
            heldRead->start();
            return heldRead->future();
        }
        if (failing) {
            return failedFuture<std::optional<QString>>(std::runtime_error("key store unavailable"));
        }
        return readyFuture(key);
    }

    [[nodiscard]] QFuture<void> write(const QString& value) override
    {
        ++writes;
        if (failing) {
            return failedFuture<void>(std::runtime_error("key store unavailable"));
        }
        key = value;
        return readyFuture();
    }

    // Answers a read held by holdReads with the stored key.
    void releaseRead()
    {
        // Takes the key as it is now: a write made while the read was held is seen by the reader.
        heldRead->addResult(key);
        heldRead->finish();
    }

    std::optional<QString> key;
    bool failing = false;
    bool holdReads = false;
    std::shared_ptr<QPromise<std::optional<QString>>> heldRead;
    int reads = 0;
    int writes = 0;
};
