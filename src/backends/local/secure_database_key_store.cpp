/*
 * Reads and writes one secret through QtKeychain jobs, turning each job's finished signal into the
 * outcome of a QFuture. Both operations get their job from newJob() and keep no state between
 * calls. The jobs work asynchronously, so the calling thread needs a running event loop.
 */
#include "backends/local/secure_database_key_store.h"

#include "backends/local/storage_errors.h"

#include <QPromise>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// The entry name serves as both service and key. The job deletes itself after finishing, so
// callers must not delete it.
template <class Job>
Job* newJob()
{
    auto* job = new Job(SecureDatabaseKeyStore::entryName);
    job->setKey(SecureDatabaseKeyStore::entryName);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

QString failureText(const QKeychain::Job& job, const char* operation)
{
    return QStringLiteral("Key store %1 failed: %2").arg(QLatin1String(operation), job.errorString());
}

}  // namespace

QFuture<std::optional<QString>> SecureDatabaseKeyStore::read()
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto* job = newJob<QKeychain::ReadPasswordJob>();
    // The lambda shares ownership of the promise, which keeps it alive after read() has returned.
    QObject::connect(job, &QKeychain::Job::finished, job, [promise](QKeychain::Job* finished) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
        if (read->error() == QKeychain::NoError) {
            promise->addResult(std::optional<QString>(read->textData()));
        } else if (read->error() == QKeychain::EntryNotFound) {
            // A missing entry is a normal result, an empty optional, so callers can tell "no key
            // yet" from a store that failed.
            promise->addResult(std::optional<QString>());
        } else {
            promise->setException(std::make_exception_ptr(KeyStoreError(failureText(*read, "read"))));
        }
        promise->finish();
    });
    job->start();
    return promise->future();
}

QFuture<void> SecureDatabaseKeyStore::write(const QString& key)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto* job = newJob<QKeychain::WritePasswordJob>();
    job->setTextData(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise](QKeychain::Job* finished) {
        if (finished->error() != QKeychain::NoError) {
            promise->setException(std::make_exception_ptr(KeyStoreError(failureText(*finished, "write"))));
        }
        // Reached after success and failure alike; without it the future would stay unfinished.
        promise->finish();
    });
    job->start();
    return promise->future();
}
