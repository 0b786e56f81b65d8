#pragma once

#include <QString>

#include <functional>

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
};

// Runs the start-up sequence and puts the root widget into the host's window.
void startApplication(HostLink host);
