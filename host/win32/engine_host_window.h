#pragma once

// The main window: hosts the engine's view, shows itself after the engine's first frame and
// gives the engine the first chance at every message.

#include "core/engine_project.h"
#include "win32/view_controller.h"
#include "win32/win32_window.h"

#include <memory>

class EngineHostWindow final : public Win32Window {
public:
    explicit EngineHostWindow(const EngineProject& project);
    ~EngineHostWindow() override;

    // What the program ends with once the window is gone: the engine's code, 0 after a close.
    [[nodiscard]] int ExitCode() const { return exitCode_; }

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    [[nodiscard]] bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    EngineProject project_;
    std::unique_ptr<ViewController> viewController_;
    int exitCode_ = 0;
};
