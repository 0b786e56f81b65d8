#pragma once

// The engine's client layer: a view controller made from a project, which may have failed.

#include "win32/engine_embedding.h"

class ViewController final {
public:
    // Writes "Failed to create view controller." to standard error when the embedding fails.
    ViewController(int width, int height, const EngineProject& project);

    [[nodiscard]] EmbeddedEngine* engine() const;
    [[nodiscard]] EmbeddedView* view() const;
    [[nodiscard]] std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                  LPARAM lparam) const;
    void ForceRedraw() const;
    [[nodiscard]] int ExitCode() const;

private:
    std::unique_ptr<EmbeddedViewController> controller_;
};
