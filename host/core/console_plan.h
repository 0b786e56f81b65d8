#pragma once

// What the host does about a console at start: a program started from a prompt uses that
// prompt's console; one started under a debugger without a console gets a new one.

enum class ConsolePlan {
    nothing,
    openDebugConsole,
};

[[nodiscard]] ConsolePlan DecideConsole(bool attachedToParentConsole, bool debuggerPresent);
