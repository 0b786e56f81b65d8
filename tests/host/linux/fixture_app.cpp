// A stand-in for data/app.so: reports what the host handed it on standard output and closes
// the window once the first frame has been shown. With --fixture-stay it keeps the window open
// and reports each close event and the window's end; with --fixture-quit it asks the host to end
// the program with exit code 3 instead of closing.

#include "app_entry.h"
#include "host_plugins.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

void report(const char* format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

// Reports the close events the window gets.
class CloseReporter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            report("close event\n");
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT int zelbrinAppEntry(const ZelbrinEntryArgs* args)
{
    report("abi %d\n", args->abiVersion);
    bool stay = false;
    bool quit = false;
    for (int i = 0; i < args->argc; ++i) {
        report("arg %d [%s]\n", i, args->argv[i]);
        if (std::strcmp(args->argv[i], "--fixture-fail") == 0) {
            return 1;
        }
        stay = stay || std::strcmp(args->argv[i], "--fixture-stay") == 0;
        quit = quit || std::strcmp(args->argv[i], "--fixture-quit") == 0;
    }
    report("version %s %s\n", args->versionText, args->buildNumberText);
    const HostPlugins& plugins = *args->plugins;
    report("plugins %d %d %d %d\n", plugins.fileSelector != nullptr, plugins.protectedStorage != nullptr,
           plugins.printing != nullptr, plugins.urlLauncher != nullptr);
    QWidget* window = args->window;
    report("visible at entry %d\n", window->isVisible());
    // Some event-loop turns pass before the frame is ready; the window must stay hidden meanwhile.
    if (stay || quit) {
        window->installEventFilter(new CloseReporter(window));
        QObject::connect(window, &QObject::destroyed, [] { report("window gone\n"); });
    }
    QTimer::singleShot(100, window, [args = *args, window, stay, quit] {
        report("visible before frame %d\n", window->isVisible());
        args.firstFrameReady(args.hostContext);
        args.firstFrameReady(args.hostContext);
        const QRect geometry = window->geometry();
        report("visible after frame %d\n", window->isVisible());
        report("window [%s] %d %d %d %d\n", window->windowTitle().toUtf8().constData(), geometry.x(), geometry.y(),
               geometry.width(), geometry.height());
        if (quit) {
            args.quit(args.hostContext, 3);
        } else if (stay) {
            report("staying\n");
        } else {
            QTimer::singleShot(0, window, &QWidget::close);
        }
    });
    return 0;
}
