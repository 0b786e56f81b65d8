#pragma once

#include "features/updates/domain/app_version.h"

#include <QString>

#include <memory>

class Container;
class FileDialogs;
class LocalPreferences;
class LocalWorkspaces;
class RemoteAppUpdates;

// The objects start-up makes once per process; every provider bound to one of them shares it.
struct StartupObjects {
    std::shared_ptr<LocalWorkspaces> workspaces;
    std::shared_ptr<LocalPreferences> preferences;
    AppVersion version;
    std::shared_ptr<RemoteAppUpdates> updates;
    std::shared_ptr<FileDialogs> fileDialogs;
};

// The build-number text as a whole number; anything else ("", letters, "5.7") is 0.
[[nodiscard]] qint64 parseBuildNumber(const QString& text);

// The version text unchanged and the build number read from its text.
[[nodiscard]] AppVersion appVersionFrom(const QString& versionText, const QString& buildNumberText);

// The per-user folder of the program's files: the data location of the company and the
// product, created on first use and readable by the user alone. Empty when it cannot be made.
[[nodiscard]] QString applicationSupportFolder(const QString& dataRoot);

// The per-user data root of the platform.
[[nodiscard]] QString platformDataRoot();

// Binds every provider that start-up binds, in its order, to the objects made for this process.
void bindStartupProviders(Container& container, const StartupObjects& objects);
