#pragma once

// A top-level window scaled to its monitor's DPI, with one child as its content and a frame
// that follows the system's light or dark setting.

#include "core/window_geometry.h"

#include <windows.h>

#include <string>

inline constexpr wchar_t windowClassName[] = L"ZELBRIN_ONE_WINDOW";

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size in 96-dpi units; false when the window could not be created or
    // OnWindowCreated refused.
    [[nodiscard]] bool OpenWindow(const std::wstring& title, WindowPoint origin, WindowSize size);
    void SetQuitWhenClosed(bool quitWhenClosed);
    void Teardown();
    void AttachContent(HWND content);
    [[nodiscard]] RECT ClientBounds() const;
    // Whether the window was visible before.
    bool Reveal();
    static void ApplySystemTheme(HWND window);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    [[nodiscard]] virtual bool OnWindowCreated();
    virtual void OnWindowDestroyed();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    bool quitWhenClosed_ = false;
    HWND window_ = nullptr;
    HWND content_ = nullptr;
};
