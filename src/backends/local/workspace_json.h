#pragma once

#include <QByteArray>
#include <QString>

// "workspace.json" for a workspace id: version, id, mode and the database path relative
// to the application-support folder, indented by two spaces, no line break at the end.
[[nodiscard]] QByteArray workspaceConfigText(const QString& workspaceId);

// The "databasePath" of a valid workspace description, as written in the file;
// FormatError "Неизвестный формат workspace.json" for anything else.
[[nodiscard]] QString workspaceDatabasePath(const QByteArray& text);
