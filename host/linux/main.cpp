// The Linux host: opens the main window and starts the application library data/app.so.

#include "app_entry.h"
#include "zelbrin_version.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

void showWindow(void* context)
{
    static_cast<QWidget*>(context)->show();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zelbrin One"));
    window.setGeometry(10, 10, 1280, 720);

    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so")));
    const auto entry = reinterpret_cast<ZelbrinEntryFunction>(library.resolve(zelbrinEntryName));
    if (entry == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
        return 1;
    }

    std::vector<const char*> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ZelbrinEntryArgs args{zelbrinEntryAbiVersion,
                                static_cast<int>(arguments.size()),
                                arguments.data(),
                                ZELBRIN_VERSION_TEXT,
                                ZELBRIN_BUILD_NUMBER_TEXT,
                                nullptr,
                                &window,
                                &window,
                                &showWindow};
    if (entry(&args) != 0) {
        std::fputs("Failed to create view controller.\n", stderr);
        return 1;
    }
    const int code = QApplication::exec();
    return code;
}
