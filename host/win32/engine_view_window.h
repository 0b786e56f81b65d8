#pragma once

// What every engine's view needs from Windows: its child window, the monitor's DPI and the
// program's own files.

#include "core/engine_project.h"

#include <windows.h>

#include <string>

// A child window of that class (registered on first use), parked under the message-only
// window until the host attaches it; null when the class or the window cannot be made.
[[nodiscard]] HWND CreateViewWindow(const wchar_t* className, WNDPROC procedure, DWORD style, int width,
                                    int height);
// The monitor's effective DPI; 96 when Windows cannot tell.
[[nodiscard]] UINT EffectiveMonitorDpi(HMONITOR monitor);
// The program's executable, and its folder with the trailing backslash.
[[nodiscard]] std::wstring ProgramPath();
[[nodiscard]] std::wstring ProgramFolder();
// The application library, which the project names relative to the program's folder.
[[nodiscard]] std::wstring ApplicationLibraryPath(const EngineProject& project);
