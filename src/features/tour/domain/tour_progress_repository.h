#pragma once

#include "core/container.h"

#include <QFuture>
#include <QSet>
#include <QString>

// The stored identifiers of the tour steps already shown.
class TourProgressRepository {
public:
    virtual ~TourProgressRepository() = default;

    [[nodiscard]] virtual QFuture<QSet<QString>> loadSeen() = 0;
    // Adds to the stored set; one that is there already changes nothing.
    [[nodiscard]] virtual QFuture<void> markSeen(const QSet<QString>& stepIds) = 0;
};

inline const Provider<TourProgressRepository> tourProgressRepositoryProvider{"tourProgressRepositoryProvider"};
