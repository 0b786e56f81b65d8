/*
 * Checks the host's C arguments, repacks them into a HostLink and hands that to startApplication;
 * 1 means the arguments were refused.
 */
#include "app_entry.h"

#include "main.h"

#include <QStringList>

extern "C" Q_DECL_EXPORT int zelbrinAppEntry(const ZelbrinEntryArgs* args)
{
    // The version is compared before the fields behind it are read, since another version may lay
    // out the struct differently.
    if (args == nullptr || args->abiVersion != zelbrinEntryAbiVersion || args->window == nullptr) {
        return 1;
    }
    // The application reads no command line: the arguments are accepted and ignored.
    HostLink host;
    host.window = args->window;
    host.versionText = QString::fromUtf8(args->versionText ? args->versionText : "");
    host.buildNumberText = QString::fromUtf8(args->buildNumberText ? args->buildNumberText : "");
    host.pluginRegistrar = args->plugins;
    host.plugins = args->plugins;
    // Copies the pointers, so the callback does not depend on args outliving this call.
    host.firstFrameReady = [fn = args->firstFrameReady, context = args->hostContext] {
        if (fn != nullptr) {
            fn(context);
        }
    };
    host.quit = [fn = args->quit, context = args->hostContext](int exitCode) {
        if (fn != nullptr) {
            fn(context, exitCode);
        }
    };
    startApplication(std::move(host));
    return 0;
}
