#pragma once

// The UI engine's Windows embedding as the host uses it. The engine that ships implements
// these functions; this build links the test engine of test_engine/.

#include "core/engine_project.h"
#include "core/native_plugins.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

class EmbeddedEngine : public PluginRegistrarSource {
public:
    // Runs once, after the next frame has been drawn.
    virtual void SetNextFrameCallback(std::function<void()> callback) = 0;
    virtual void ReloadSystemFonts() = 0;
};

class EmbeddedView {
public:
    virtual ~EmbeddedView() = default;
    [[nodiscard]] virtual HWND NativeWindow() const = 0;
};

// Owns the engine; destroying it shuts down the view and the engine.
class EmbeddedViewController {
public:
    virtual ~EmbeddedViewController() = default;
    [[nodiscard]] virtual EmbeddedEngine* Engine() = 0;
    [[nodiscard]] virtual EmbeddedView* View() = 0;
    // A value when the engine handled the message.
    [[nodiscard]] virtual std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                          LPARAM lparam) = 0;
    virtual void ForceRedraw() = 0;
    // The exit code that the application ended the program with; 0 after a plain close.
    [[nodiscard]] virtual int ExitCode() const { return 0; }
};

namespace embedding {

[[nodiscard]] std::unique_ptr<EmbeddedEngine> CreateEngine(const EngineProject& project);
// Null when the view controller cannot be created; the engine is gone then too.
[[nodiscard]] std::unique_ptr<EmbeddedViewController> CreateViewController(int width, int height,
                                                                           std::unique_ptr<EmbeddedEngine> engine);
[[nodiscard]] UINT GetDpiForMonitor(HMONITOR monitor);
// The engine's own standard output and error follow streams that were reopened.
void ResyncOutputStreams();
// Called last, once the window, the engine and COM are gone: ends the process with the exit
// code, or returns for the C runtime's own exit to follow.
void EndProcess(int exitCode);

}  // namespace embedding
