// The Linux host: opens the main window and starts the application library data/app.so.

#include "app_entry.h"
#include "core/engine_project.h"
#include "core/window_geometry.h"
#include "qt/qt_plugins.h"
#include "zelbrin_version.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv)
{
    // Taken before QApplication removes the options it knows, so that the application gets
    // the command line as it was typed.
    std::vector<QByteArray> rawArguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    QApplication application(argc, argv);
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
    window.setGeometry(mainWindowOrigin.x, mainWindowOrigin.y, mainWindowSize.width, mainWindowSize.height);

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
                                &revealWindow};
    if (entry(&args) != 0) {
        return failToStart();
    }
    return QApplication::exec();
}
