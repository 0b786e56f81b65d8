/*
 * Keeps one settings value in memory and routes reads and writes through a shared HeldCalls, so a
 * test can hold, fail or count them.
 */
#pragma once

#include "features/settings/domain/workspace_settings.h"
#include "support/held_calls.h"

// Work rules kept in memory: the defaults until saved.
class FakeWorkspaceSettingsRepository final : public WorkspaceSettingsRepository {
public:
    HeldCalls calls;
    WorkspaceSettings stored;

    QFuture<WorkspaceSettings> load() override
    {
        return calls.answer<WorkspaceSettings>(QStringLiteral("load"), [this] { return stored; });
    }
    QFuture<void> save(const WorkspaceSettings& settings) override
    {
        // A held or failing save leaves the stored value as it was.
        return calls.answer<void>(QStringLiteral("save"), [this, settings] { stored = settings; });
    }
};
