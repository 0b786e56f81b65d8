#pragma once

#include "backends/local/local_workspaces.h"
#include "support/fake_database_key_store.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// An application-support folder in a temporary folder, with its workspace store over an
// in-memory key store and a cheap backup cost.
struct WorkspaceFixture {
    WorkspaceFixture();
    explicit WorkspaceFixture(const QString& supportPath, std::optional<QString> key = std::nullopt);

    [[nodiscard]] QString path(const QString& relative) const;
    // Folder names directly in "workspaces", sorted.
    [[nodiscard]] QStringList workspaceFolders() const;
    [[nodiscard]] QByteArray fileText(const QString& relative) const;

    void createWorkspace();
    // Clients, vehicles, a link, orders and items, written with plain SQL.
    void writeSampleRows(int seed);
    // Every row of those tables and of the profile, as text, in a fixed order.
    [[nodiscard]] QStringList rows();

    QTemporaryDir dir;
    QString support;
    std::shared_ptr<FakeDatabaseKeyStore> keys;
    std::unique_ptr<LocalWorkspaces> workspaces;
};

// Every row of the database file, read with the key (the file is opened and closed).
[[nodiscard]] QStringList rowsOfFile(const QString& databasePath, const QString& key);
