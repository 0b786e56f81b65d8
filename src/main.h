#pragma once

#include <QString>

#include <functional>
#include <memory>

class DatabaseKeyStore;
class QWidget;
struct HostPlugins;

// What the host hands the application at its start.
struct HostLink {
    QWidget* window = nullptr;
    QString versionText;
    QString buildNumberText;
    void* pluginRegistrar = nullptr;
    HostPlugins* plugins = nullptr;  // see host_plugins.h; any service may be null
    std::function<void()> firstFrameReady;
    // Ends the program with the exit code; none leaves it to QCoreApplication::exit.
    std::function<void(int)> quit;
};

// Runs the start-up sequence and puts the root widget into the host's window. A second
// start on the same application-support folder brings the first one's window to the front
// and ends.
void startApplication(HostLink host);
// The same over another key store than the system's keyring (tests).
void startApplicationWith(HostLink host, std::shared_ptr<DatabaseKeyStore> keyStore);
