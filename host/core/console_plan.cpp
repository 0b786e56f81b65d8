/*
 * Asks for a new console only when a debugger is present and no parent console could be attached.
 */
#include "core/console_plan.h"

ConsolePlan DecideConsole(bool attachedToParentConsole, bool debuggerPresent)
{
    return !attachedToParentConsole && debuggerPresent ? ConsolePlan::openDebugConsole : ConsolePlan::nothing;
}
