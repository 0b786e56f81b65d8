#pragma once

// The one entry through which the host starts the application library.
// Plain C linkage so that the host can resolve it by name with QLibrary.

#include <QtGlobal>

class QWidget;

extern "C" {

inline constexpr int zelbrinEntryAbiVersion = 1;

struct ZelbrinEntryArgs {
    int abiVersion;
    int argc;                    // arguments after the program's own name
    const char* const* argv;     // UTF-8
    const char* versionText;     // "0.1.0"
    const char* buildNumberText; // "7"
    void* pluginRegistrar;       // host services, see host/
    QWidget* window;             // the host's main window; the app fills it
    void* hostContext;           // handed back to firstFrameReady
    void (*firstFrameReady)(void* hostContext);
};

using ZelbrinEntryFunction = int (*)(const ZelbrinEntryArgs*);

inline constexpr const char* zelbrinEntryName = "zelbrinAppEntry";

}  // extern "C"
