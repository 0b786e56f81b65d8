/*
 * Keeps one top-level window per object, with a window class shared by all objects and
 * unregistered once none is left. OpenWindow registers the class when needed and creates the
 * window; WindowProcedure ties the object to it at WM_NCCREATE and sends later messages to
 * HandleMessage. A content window given to AttachContent is then kept at the size of the client
 * area and gets the focus on activation. OnWindowCreated has the last word on whether OpenWindow
 * succeeded.
 */
#include "win32/win32_window.h"

#include "core/system_theme.h"
#include "win32/engine_embedding.h"

#include <dwmapi.h>

#include <cstdint>
#include <optional>

namespace {

// Only the message-loop thread touches these.
int liveWindowObjects = 0;
// Cleared again when the class is unregistered, so that a window opened later registers it anew.
bool classRegistered = false;

constexpr int iconResource = 101;
constexpr DWORD immersiveDarkModeAttribute = 20;

void UnregisterWindowClass()
{
    UnregisterClassW(windowClassName, nullptr);
    classRegistered = false;
}

// Empty when the value is missing or is not a DWORD, which keeps "no setting" apart from a stored
// 0.
std::optional<std::uint32_t> ReadAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Win32Window::Win32Window()
{
    ++liveWindowObjects;
}

Win32Window::~Win32Window()
{
    // Counted down first, because Teardown unregisters the class only at zero. Any derived part is
    // already gone here, so the OnWindowDestroyed that Teardown calls is the empty one below.
    --liveWindowObjects;
    Teardown();
}

bool Win32Window::OpenWindow(const std::wstring& title, WindowPoint origin, WindowSize size)
{
    // Opening again closes the earlier window first. This object is still counted, so the class
    // stays registered.
    Teardown();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!classRegistered) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = windowClassName;
        RegisterClassW(&windowClass);
        classRegistered = true;
    }

    // The DPI is needed before the window exists, so the monitor is found from the unscaled
    // origin: the nearest one if the point lies off every screen.
    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const WindowRect frame = ScaleToDpi(origin, size, embedding::GetDpiForMonitor(monitor));
    // The last argument comes back in WM_NCCREATE as lpCreateParams; window_ is set there, before
    // this call returns.
    const HWND window = CreateWindowExW(0, windowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, frame.x, frame.y,
                                        frame.width, frame.height, nullptr, nullptr, instance, this);
    if (window == nullptr) {
        return false;
    }
    ApplySystemTheme(window);
    return OnWindowCreated();
}

void Win32Window::SetQuitWhenClosed(bool quitWhenClosed)
{
    quitWhenClosed_ = quitWhenClosed;
}

void Win32Window::Teardown()
{
    // With a window open this runs twice, here and from the WM_DESTROY that DestroyWindow sends
    // before it returns; it also runs when no window was opened. An implementation has to bear
    // both.
    OnWindowDestroyed();
    if (window_ != nullptr) {
        DestroyWindow(window_);
        window_ = nullptr;
    }
    // Checked once the window is gone, as Windows refuses to unregister a class that still has a
    // window.
    if (liveWindowObjects == 0) {
        UnregisterWindowClass();
    }
}

void Win32Window::AttachContent(HWND content)
{
    content_ = content;
    SetParent(content, window_);
    // Fitted at once, since WM_SIZE refits the content only when the size next changes.
    const RECT bounds = ClientBounds();
    MoveWindow(content, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::ClientBounds() const
{
    RECT bounds{};
    GetClientRect(window_, &bounds);
    return bounds;
}

bool Win32Window::Reveal()
{
    // ShowWindow tells whether the window was visible before, so false on the first showing is no
    // failure.
    return ShowWindow(window_, SW_SHOWNORMAL) != 0;
}

void Win32Window::ApplySystemTheme(HWND window)
{
    const std::optional<bool> dark = DarkFrameFor(ReadAppsUseLightTheme());
    // No answer leaves the frame as it is, which differs from asking for a light one.
    if (!dark) {
        return;
    }
    const BOOL useDarkMode = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, immersiveDarkModeAttribute, &useDarkMode, sizeof(useDarkMode));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Cleared so that a later Teardown does not destroy the same handle again.
        window_ = nullptr;
        OnWindowDestroyed();
        if (liveWindowObjects == 0) {
            UnregisterWindowClass();
        }
        if (quitWhenClosed_) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_DPICHANGED: {
        // Windows supplies the rectangle that suits the new DPI. Applying it brings a WM_SIZE when
        // the size changes, and that refits the content.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (content_ != nullptr) {
            const RECT bounds = ClientBounds();
            MoveWindow(content_, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        // Answered here because DefWindowProcW would give the focus to the frame instead of the
        // content.
        if (content_ != nullptr) {
            SetFocus(content_);
        }
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    default:
        // The handle given, not window_: after WM_DESTROY window_ is already cleared, and
        // WM_NCDESTROY and any message sent while the window goes must still reach it.
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

void Win32Window::OnWindowDestroyed() {}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Messages that arrive before this one, such as WM_GETMINMAXINFO, find no object stored and
    // get the default handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Looked up at run time because older Windows versions lack the function, and called here
        // because it works only during WM_NCCREATE.
        if (const HMODULE user32 = LoadLibraryA("User32.dll")) {
            using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
            const auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
                reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
            if (enable != nullptr) {
                enable(window);
            }
            FreeLibrary(user32);
        }
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
