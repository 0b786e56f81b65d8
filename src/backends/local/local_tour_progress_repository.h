/*
 * Seen tour steps in the local database; nothing is cached here, so each load queries the table
 * through the given database function.
 */
#pragma once

#include "backends/local/database_opener.h"
#include "features/tour/domain/tour_progress_repository.h"

class LocalTourProgressRepository final : public TourProgressRepository {
public:
    explicit LocalTourProgressRepository(DatabaseFunction database);

    [[nodiscard]] QFuture<QSet<QString>> loadSeen() override;
    [[nodiscard]] QFuture<void> markSeen(const QSet<QString>& stepIds) override;

private:
    DatabaseFunction database_;
};
