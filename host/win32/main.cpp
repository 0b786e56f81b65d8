// The Windows host: prepares the process, opens the main window with the engine inside and
// runs the message loop until the window is closed.

#include "core/console_plan.h"
#include "core/engine_project.h"
#include "core/utf8_from_wide.h"
#include "core/window_geometry.h"
#include "win32/engine_embedding.h"
#include "win32/engine_host_window.h"

#include <io.h>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// For a program started under a debugger that has no console of its own.
void AttachDebugConsole()
{
    if (!AllocConsole()) {
        return;
    }
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
    embedding::ResyncOutputStreams();
}

std::vector<std::string> ProgramArguments()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr) {
        return {};
    }
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::vector<std::string> arguments =
        ArgumentsAfterProgramName(reinterpret_cast<const char16_t* const*>(argv), argc);
    LocalFree(argv);
    return arguments;
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (DecideConsole(attached, IsDebuggerPresent() != 0) == ConsolePlan::openDebugConsole) {
        AttachDebugConsole();
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    auto window = std::make_unique<EngineHostWindow>(MakeEngineProject('\\', ProgramArguments()));
    if (!window->OpenWindow(L"Zelbrin One", mainWindowOrigin, mainWindowSize)) {
        window.reset();
        return 1;
    }
    window->SetQuitWhenClosed(true);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const int exitCode = window->ExitCode();
    // The window object, and with it any engine still running, goes while COM is still up.
    window.reset();
    CoUninitialize();
    embedding::EndProcess(exitCode);
    return exitCode;
}
