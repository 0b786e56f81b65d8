/*
 * Sets the state before announcing it, so listeners reading state() find WorkspaceReady.
 */
#include "features/setup/domain/app_restart.h"

void AppRestart::restart()
{
    state_ = WorkspaceReady{};
    Q_EMIT changed(*state_);
}
