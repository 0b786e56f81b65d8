#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the host hands the application at its start.
struct HostLink {
    QWidget* window = nullptr;
    QString versionText;
    QString buildNumberText;
    void* pluginRegistrar = nullptr;
    std::function<void()> firstFrameReady;
};

// Runs the start-up sequence and puts the root widget into the host's window.
void startApplication(HostLink host);
