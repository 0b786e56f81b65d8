/*
 * Wraps the Windows calls behind an engine's view: a parked window, a monitor's DPI and paths next
 * to the executable. ApplicationLibraryPath appends to ProgramFolder, which cuts the file name off
 * ProgramPath, so the working directory plays no part.
 */
#include "win32/engine_view_window.h"

#include <shellscalingapi.h>

HWND CreateViewWindow(const wchar_t* className, WNDPROC procedure, DWORD style, int width, int height)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW existing{};
    // Registering a name twice would fail, so an existing class is reused. It keeps its first
    // window procedure, and the one passed now is ignored.
    if (!GetClassInfoW(instance, className, &existing)) {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = procedure;
        viewClass.hInstance = instance;
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = className;
        if (RegisterClassW(&viewClass) == 0) {
            return nullptr;
        }
    }
    return CreateWindowExW(0, className, L"", style, 0, 0, width, height, HWND_MESSAGE, nullptr, instance, nullptr);
}

UINT EffectiveMonitorDpi(HMONITOR monitor)
{
    UINT dpiX = 96;
    UINT dpiY = 96;
    if (FAILED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
        return 96;
    }
    // One axis is enough, since Windows reports the same effective DPI for both.
    return dpiX;
}

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A cut path returns the full buffer size, so only a smaller length is complete; the
        // buffer grows from 260 to 520 and on. A failed call returns 0 and gives an empty path.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that filled the buffer may have been cut: once more with room to spare.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring ProgramFolder()
{
    const std::wstring path = ProgramPath();
    // "C:\App\one.exe" gives "C:\App\". Without a backslash, npos + 1 wraps to 0 and the folder is
    // empty.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

std::wstring ApplicationLibraryPath(const EngineProject& project)
{
    std::wstring path = ProgramFolder();
    // The project's names are plain ASCII.
    for (const char c : project.applicationLibraryPath) {
        path += static_cast<wchar_t>(c);
    }
    return path;
}
