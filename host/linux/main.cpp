// The Linux host: opens the main window and starts the application library data/app.so.

#include "app_entry.h"
#include "core/engine_project.h"
#include "core/window_geometry.h"
#include "qt/qt_plugins.h"
#include "zelbrin_version.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int failToStart()
{
    std::fputs("Failed to create view controller.\n", stderr);
    return 1;
}

// The window appears once the application has drawn into it, never half-built.
void revealWindow(void* context)
{
    auto* window = static_cast<QWidget*>(context);
    if (!window->isVisible()) {
        window->show();
    }
}

// Qt's event loop is this host's: its exit() ends main() with the code, as a close would.
void quitApplication(void* /*context*/, int exitCode)
{
    QCoreApplication::exit(exitCode);
}

int terminationPipe[2] = {-1, -1};

void onTermination(int /*signal*/)
{
    const char byte = 1;
    // Only async-signal-safe calls here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

// SIGTERM (the session ending, a shutdown) ends the event loop as a clean quit: no close event,
// so nothing asks about unsaved work, and the screens and storage are torn down in order, a
// write already running finishing first. Unsaved work is dropped as it stands.
void quitOnTermination(QObject* owner)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(terminationPipe[0], &byte, 1);
        // exit(), not quit(): quit() would send close events to the windows first.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = &onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

// The window's wanted place, kept inside the free area of the screen it opens on.
WindowRect firstPlace()
{
    QScreen* screen = QGuiApplication::screenAt(QPoint(mainWindowOrigin.x, mainWindowOrigin.y));
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
    return FitToArea({free.x(), free.y(), free.width(), free.height()}, mainWindowSize, mainWindowOrigin);
}

}  // namespace

int main(int argc, char** argv)
{
    // Taken before QApplication removes the options it knows, so that the application gets
    // the command line as it was typed.
    std::vector<QByteArray> rawArguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    QApplication application(argc, argv);
    quitOnTermination(&application);
    // What the version resource tells the application on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral(ZELBRIN_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(ZELBRIN_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELBRIN_VERSION_TEXT "+" ZELBRIN_BUILD_NUMBER_TEXT));

    std::vector<std::string> arguments;
    for (const QByteArray& raw : rawArguments) {
        arguments.push_back(QString::fromLocal8Bit(raw).toStdString());
    }
    const EngineProject project = MakeEngineProject('/', std::move(arguments));

    QLibrary library(QDir(QCoreApplication::applicationDirPath())
                         .filePath(QString::fromStdString(project.applicationLibraryPath)));
    if (!library.load()) {
        return failToStart();
    }
    const auto entry = reinterpret_cast<ZelbrinEntryFunction>(library.resolve(zelbrinEntryName));
    if (entry == nullptr) {
        return failToStart();
    }

    // Declared before the window: the application may use the services until its widgets are gone.
    QtPluginRegistrar registrar;
    RegisterNativePlugins(registrar, QtNativePlugins());

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(mainWindowTitle));
    const WindowRect place = firstPlace();
    window.setGeometry(place.x, place.y, place.width, place.height);

    std::vector<const char*> argumentPointers;
    for (const std::string& argument : project.entrypointArguments) {
        argumentPointers.push_back(argument.c_str());
    }
    const ZelbrinEntryArgs args{zelbrinEntryAbiVersion,
                                static_cast<int>(argumentPointers.size()),
                                argumentPointers.data(),
                                ZELBRIN_VERSION_TEXT,
                                ZELBRIN_BUILD_NUMBER_TEXT,
                                registrar.plugins(),
                                &window,
                                &window,
                                &revealWindow,
                                &quitApplication};
    if (entry(&args) != 0) {
        return failToStart();
    }
    return QApplication::exec();
}
