/*
 * Writes the text of workspace.json for a local workspace and reads the database path back out of
 * such a text. Reader and writer must agree on version, mode and member names.
 */
#include "backends/local/workspace_json.h"

#include "backends/local/workspace_files.h"

#include <QDir>

#include <nlohmann/json.hpp>

namespace {

// The library adds the quotes and escapes: a Windows path workspaces\a\data.sqlite comes out with
// each backslash doubled, as JSON needs.
std::string quoted(const QString& text)
{
    return nlohmann::json(text.toStdString()).dump();
}

}  // namespace

QByteArray workspaceConfigText(const QString& workspaceId)
{
    const QString databasePath =
        QDir::toNativeSeparators(QStringLiteral("workspaces/") + workspaceId + QStringLiteral("/data.sqlite"));
    // Written by hand: the members keep this order.
    const std::string text = "{\n"
                             "  \"version\": 1,\n"
                             "  \"workspaceId\": " + quoted(workspaceId) + ",\n"
                             "  \"mode\": \"local\",\n"
                             "  \"databasePath\": " + quoted(databasePath) + "\n"
                             "}";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString workspaceDatabasePath(const QByteArray& text)
{
    // With exceptions turned off, broken JSON gives a discarded value, which is no object and so
    // ends in the FormatError below.
    const nlohmann::json parsed = nlohmann::json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (parsed.is_object()) {
        const auto version = parsed.find("version");
        const auto mode = parsed.find("mode");
        const auto path = parsed.find("databasePath");
        if (version != parsed.end() && *version == 1 && mode != parsed.end() && *mode == "local"
            && path != parsed.end() && path->is_string()) {
            // The path is returned as stored, relative if it was written so, with its separators
            // unchanged.
            return QString::fromStdString(path->get<std::string>());
        }
    }
    throw FormatError(QStringLiteral("Неизвестный формат workspace.json"));
}
