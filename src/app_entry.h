#pragma once

// The one entry through which the host starts the application library.
// Plain C linkage so that the host can resolve it by name with QLibrary.

#include <QtGlobal>

class QWidget;
struct HostPlugins;

extern "C" {

inline constexpr int zelbrinEntryAbiVersion = 3;

struct ZelbrinEntryArgs {
    int abiVersion;
    int argc;                    // arguments after the program's own name
    const char* const* argv;     // UTF-8
    const char* versionText;     // "0.1.0"
    const char* buildNumberText; // "7"
    HostPlugins* plugins;        // see host_plugins.h; owned by the host
    QWidget* window;             // the host's main window, hidden; the app fills it
    void* hostContext;           // handed back to firstFrameReady
    // Call once the window's first frame is ready; the host shows the window then.
    void (*firstFrameReady)(void* hostContext);
    // Ends the program with the exit code, as a start-up that failed or handed over does: the
    // host tears the window and the application down as after a close, asking nothing. Called
    // from the event loop, never from within the entry.
    void (*quit)(void* hostContext, int exitCode);
};

using ZelbrinEntryFunction = int (*)(const ZelbrinEntryArgs*);

inline constexpr const char* zelbrinEntryName = "zelbrinAppEntry";

}  // extern "C"
