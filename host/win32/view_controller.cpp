/*
 * Lets the host use the embedding's controller without checking whether it came into being:
 * without one, the calls give null, an empty result or zero, or do nothing.
 */
#include "win32/view_controller.h"

#include <cstdio>

// CreateEngine's result goes straight in, null included. CreateViewController answers a null
// engine with a null controller, so the one check below covers both failures.
ViewController::ViewController(int width, int height, const EngineProject& project)
    : controller_(embedding::CreateViewController(width, height, embedding::CreateEngine(project)))
{
    if (!controller_) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
    }
}

EmbeddedEngine* ViewController::engine() const
{
    return controller_ ? controller_->Engine() : nullptr;
}

EmbeddedView* ViewController::view() const
{
    return controller_ ? controller_->View() : nullptr;
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                LPARAM lparam) const
{
    if (!controller_) {
        return std::nullopt;
    }
    return controller_->HandleTopLevelWindowProc(window, message, wparam, lparam);
}

int ViewController::ExitCode() const
{
    return controller_ ? controller_->ExitCode() : 0;
}

void ViewController::ForceRedraw() const
{
    if (controller_) {
        controller_->ForceRedraw();
    }
}
