#pragma once

#include "backends/local/app_database.h"
#include "backends/local/database_opener.h"
#include "backends/local/sql.h"
#include "backends/local/workspace_tables.h"
#include "core/async.h"
#include "support/wait.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ranges>

// A temporary encrypted workspace database, opened with a test key; its profile row is
// written as a new workspace writes it. A keyed open is slow, so suites share one and
// clear() it between cases.
class TempWorkspace final {
public:
    static inline const QString key =
        QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90");

    TempWorkspace() : database_(AppDatabase::file(folder_.filePath(QStringLiteral("data.sqlite")), key))
    {
        clear();
    }

    [[nodiscard]] const std::shared_ptr<AppDatabase>& database() const { return database_; }
    [[nodiscard]] QString path() const { return database_->path(); }

    // What the stores are given; each call counts.
    [[nodiscard]] DatabaseFunction databaseFunction()
    {
        return [this] {
            ++opens;
            return readyFuture(database_);
        };
    }

    // Runs the body on the database thread and waits for it.
    template <class F>
    auto run(F body)
    {
        return awaitFuture(database_->run(std::move(body)));
    }

    int execute(const QString& sql, const SqlValues& values = {})
    {
        return run([sql, values](Connection& connection) { return connection.execute(sql, values); });
    }

    [[nodiscard]] qint64 count(const QString& sql, const SqlValues& values = {})
    {
        return run([sql, values](Connection& connection) { return connection.queryValue(sql, values).toInteger(); });
    }

    // Every row gone, the profile row of a new workspace written again.
    void clear()
    {
        run([](Connection& connection) {
            connection.transaction([&] {
                for (const SqlTable* table : allSchemaEntities() | std::views::reverse) {
                    connection.execute(QStringLiteral("DELETE FROM ") + table->name);
                }
                connection.execute(QStringLiteral("INSERT INTO workspace_profile (user_name, company_name, "
                                                  "company_address) VALUES (?, ?, ?)"),
                                   {QStringLiteral("Jan"), QStringLiteral("Warsztat"), QStringLiteral("Polna 1")});
            });
        });
    }

    // An order row that refers to the client and vehicle, with only the required columns.
    void insertOrder(const QString& id, const QString& clientId, const QString& vehicleId,
                     const QString& status = QStringLiteral("waiting"))
    {
        execute(QStringLiteral("INSERT INTO orders (id, created_at, client_id, vehicle_id, status, discount_percent, "
                               "vat_basis_points, total_gross) VALUES (?, 0, ?, ?, ?, 0, 2300, 0)"),
                {id, clientId, vehicleId, status});
    }

    int opens = 0;

private:
    QTemporaryDir folder_;
    std::shared_ptr<AppDatabase> database_;
};
