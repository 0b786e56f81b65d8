/*
 * Remembers which tour steps were seen, one row per step id in seen_tour_steps. Loading reads the
 * whole table into a set, and marking only adds rows, so nothing here makes a step unseen again.
 * Each operation passes its own message prefix for failures.
 */
#include "backends/local/local_tour_progress_repository.h"

#include "backends/local/sql_table.h"
#include "backends/local/workspace_tables.h"

LocalTourProgressRepository::LocalTourProgressRepository(DatabaseFunction database) : database_(std::move(database))
{
}

QFuture<QSet<QString>> LocalTourProgressRepository::loadSeen()
{
    return prefixedOnDatabase(database_, QStringLiteral("Не удалось прочитать шаги тура: "), [](Connection& connection) {
        QSet<QString> seen;
        for (const SqlRow& row : connection.query(QStringLiteral("SELECT step_id FROM seen_tour_steps"))) {
            seen.insert(row.text(QStringLiteral("step_id")));
        }
        return seen;
    });
}

QFuture<void> LocalTourProgressRepository::markSeen(const QSet<QString>& stepIds)
{
    return prefixedOnDatabase(database_, QStringLiteral("Не удалось сохранить шаги тура: "),
                              [stepIds](Connection& connection) {
                                  // One batch: a failure stores none of them.
                                  connection.transaction([&] {
                                      for (const QString& stepId : stepIds) {
                                          SqlValueSet values;
                                          values.set(QStringLiteral("stepId"), stepId);
                                          // A step that is already stored is skipped instead of
                                          // failing the batch: with a and b stored, marking b and
                                          // c adds just c.
                                          insertRow(connection, seenTourStepsTable(), values, SqlConflict::ignore);
                                      }
                                  });
                              });
}
