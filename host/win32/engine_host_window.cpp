/*
 * Ties the engine's life to the window's. OnWindowCreated builds the view controller, registers
 * the plug-ins, attaches the view and waits for the first frame; HandleMessage consults the engine
 * while the controller exists; OnWindowDestroyed takes it down and keeps its exit code for
 * ExitCode.
 */
#include "win32/engine_host_window.h"

#include "win32/plugin_registration.h"

EngineHostWindow::EngineHostWindow(const EngineProject& project) : project_(project) {}

EngineHostWindow::~EngineHostWindow()
{
    // Shuts the engine down before the base window's destructor runs; after OnWindowDestroyed the
    // pointer is already null.
    viewController_.reset();
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (viewController_) {
        if (const std::optional<LRESULT> result =
                viewController_->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            return *result;
        }
    }
    // Reached only when the engine did not claim the message; the base class still gets it
    // afterwards.
    if (message == WM_FONTCHANGE && viewController_ && viewController_->engine() != nullptr) {
        viewController_->engine()->ReloadSystemFonts();
    }
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

bool EngineHostWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated()) {
        return false;
    }
    const RECT frame = ClientBounds();
    viewController_ = std::make_unique<ViewController>(frame.right - frame.left, frame.bottom - frame.top, project_);
    // On failure the incomplete controller stays in the member until OnWindowDestroyed or the
    // destructor releases it.
    if (viewController_->engine() == nullptr || viewController_->view() == nullptr) {
        return false;
    }
    RegisterNativePlugins(*viewController_->engine());
    AttachContent(viewController_->view()->NativeWindow());
    // Set before the redraw is forced, so that the frame which reveals the window cannot pass
    // unnoticed.
    viewController_->engine()->SetNextFrameCallback([this] { Reveal(); });
    viewController_->ForceRedraw();
    return true;
}

void EngineHostWindow::OnWindowDestroyed()
{
    if (viewController_) {
        // Cleared before the engine shuts down, so that messages sent meanwhile skip it.
        std::unique_ptr<ViewController> controller = std::move(viewController_);
        // Read now, because the code is gone with the controller.
        exitCode_ = controller->ExitCode();
        controller.reset();
    }
}
