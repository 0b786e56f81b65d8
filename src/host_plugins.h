#pragma once

// The host's native plug-ins as the application sees them. The host owns every service and
// keeps it alive until the application's window is gone; a service the host could not
// register is null.

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QUrl;
class QWidget;

// File open and save dialogs; no value when the user cancels.
class HostFileSelector {
public:
    virtual ~HostFileSelector() = default;
    [[nodiscard]] virtual std::optional<QString> openFile(QWidget* parent, const QString& title,
                                                          const QString& filter) = 0;
    [[nodiscard]] virtual std::optional<QString> saveFile(QWidget* parent, const QString& title,
                                                          const QString& suggestedPath, const QString& filter) = 0;
};

// Small secrets kept for the user; the application's own key store falls back to this.
// A failure finishes the future with an exception.
class HostProtectedStorage {
public:
    virtual ~HostProtectedStorage() = default;
    [[nodiscard]] virtual QFuture<std::optional<QString>> read(const QString& key) = 0;
    [[nodiscard]] virtual QFuture<void> write(const QString& key, const QString& value) = 0;
    [[nodiscard]] virtual QFuture<void> remove(const QString& key) = 0;
};

// Asks for a printer and, when the user agrees, lets `paint` draw the job on it.
class HostPrinting {
public:
    virtual ~HostPrinting() = default;
    [[nodiscard]] virtual bool print(QWidget* parent, const QString& jobName,
                                     const std::function<void(QPrinter&)>& paint) = 0;
};

// Opens an address in the system browser.
class HostUrlLauncher {
public:
    virtual ~HostUrlLauncher() = default;
    [[nodiscard]] virtual bool launch(const QUrl& url) = 0;
};

struct HostPlugins {
    HostFileSelector* fileSelector = nullptr;
    HostProtectedStorage* protectedStorage = nullptr;
    HostPrinting* printing = nullptr;
    HostUrlLauncher* urlLauncher = nullptr;
};
