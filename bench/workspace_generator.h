#pragma once

#include <QDateTime>
#include <QString>

struct WorkspaceSize {
    int clients = 20000;
    int vehicles = 20000;
    int orders = 100000;
    int years = 3;  // orders are spread over this many years before now
};

struct GeneratedWorkspace {
    qint64 orders = 0;
    qint64 items = 0;
};

// Fills a new encrypted workspace database at the path with a shop's worth of records: each
// vehicle has one owner, orders come in time order (so numbers grow with time), older ones
// are mostly archived, each with 1 to 8 items. The same seed gives the same workspace.
GeneratedWorkspace generateWorkspace(const QString& path, const QString& key, const WorkspaceSize& size,
                                     const QDateTime& now, quint64 seed = 1);
