#pragma once

#include "backends/local/sql.h"
#include "core/async.h"

#include <QFuture>
#include <QString>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <type_traits>

// One opened workspace database file with its background connection: one SQLite
// connection on a worker thread of its own.
//
// A store operation is one closure, run there whole, so no statement of another
// operation runs in between its uniqueness test, its transaction and its write:
//
//   QFuture<qint64> number = database->run([order](Connection& connection) {
//       return connection.transaction([&] { return insertRow(connection, ordersTable(), values); });
//   });
//
// Nested work is plain calls on the Connection (transactions nest as savepoints). A
// closure never waits on a future and never holds the AppDatabase itself. Exceptions
// reach the future with their own class.
//
// The file is opened by the first closure: open, key, copy before migration (".before-vN",
// keyed like the file), migration to the current schema, before-open settings, then the
// closure. A failed open closes the connection again; the next closure tries anew.
class AppDatabase final {
public:
    static constexpr int schemaVersion = 14;

    // A new database for the file and key; no statement runs yet.
    [[nodiscard]] static std::shared_ptr<AppDatabase> file(const QString& path, const QString& key);
    // The same over a connection already keyed and read with that key (a key derivation
    // costs a quarter of a second): the first closure still copies and migrates.
    [[nodiscard]] static std::shared_ptr<AppDatabase> adopt(const QString& path, const QString& key,
                                                           std::shared_ptr<Connection> unlocked);

    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;
    // Closes the connection and ends the worker thread after the queued closures; safe
    // also when the last owner lets go on the worker thread itself.
    ~AppDatabase();

    [[nodiscard]] const QString& path() const { return path_; }

    template <class F>
    [[nodiscard]] auto run(F&& body) -> QFuture<std::invoke_result_t<std::decay_t<F>&, Connection&>>
    {
        return runOnWorker(
            [state = state_, body = std::forward<F>(body)]() mutable { return body(state->open()); }, worker_.get());
    }

    // Closes the connection after the closures queued before, and lets the worker thread
    // end; later closures fail.
    [[nodiscard]] QFuture<void> close();

private:
    // What the worker's closures share; they keep it alive, so a closure still queued when
    // the last owner lets go finds it closed instead of gone.
    struct State {
        QString path;
        QString key;
        QThreadPool* pool = nullptr;
        // Touched only on the worker.
        std::shared_ptr<Connection> connection;
        // Keyed already, waiting for the first closure.
        std::shared_ptr<Connection> unlocked;
        bool closed = false;

        Connection& open();
        void close();
    };

    AppDatabase(QString path, QString key);

    const QString path_;
    std::unique_ptr<QThreadPool> worker_;
    std::shared_ptr<State> state_;
    std::atomic<QThread*> workerThread_{nullptr};
};

// The copy taken before a migration: a keyed copy of the file at "<path>.before-v<version>"
// for versions 1 to 13, replacing an older copy of that name; nothing for other versions.
void backupBeforeMigration(Connection& connection, const QString& path, const QString& key, int version);
