#pragma once

#include "core/async_notifier.h"
#include "core/container.h"
#include "features/settings/domain/workspace_settings.h"

#include <QFuture>
#include <QObject>

#include <memory>

// The work rules as loaded from the workspace; save shows the new rules at once and
// puts the old ones back if storing them fails.
class WorkspaceSettingsNotifier final : public AsyncNotifier<WorkspaceSettings> {
public:
    explicit WorkspaceSettingsNotifier(Container& container, QObject* parent = nullptr);

    // Completes when stored; fails with the store's failure.
    [[nodiscard]] QFuture<void> save(const WorkspaceSettings& settings);

private:
    Container& container_;
};

inline const Provider<WorkspaceSettingsNotifier> workspaceSettingsProvider{
    "workspaceSettingsProvider",
    [](Container& container) { return std::make_shared<WorkspaceSettingsNotifier>(container); }};

// showOrderStatuses of the current rules; false while there are none.
class ShowOrderStatusesNotifier final : public QObject {
    Q_OBJECT
public:
    explicit ShowOrderStatusesNotifier(std::shared_ptr<WorkspaceSettingsNotifier> settings, QObject* parent = nullptr);

    [[nodiscard]] bool state() const;

Q_SIGNALS:
    void changed(bool state);

private:
    std::shared_ptr<WorkspaceSettingsNotifier> settings_;
    bool last_;
};

inline const Provider<ShowOrderStatusesNotifier> showOrderStatusesProvider{
    "showOrderStatusesProvider", [](Container& container) {
        return std::make_shared<ShowOrderStatusesNotifier>(container.get(workspaceSettingsProvider));
    }};

// reportAmounts of the current rules; net while there are none.
class ReportAmountBasisNotifier final : public QObject {
    Q_OBJECT
public:
    explicit ReportAmountBasisNotifier(std::shared_ptr<WorkspaceSettingsNotifier> settings, QObject* parent = nullptr);

    [[nodiscard]] AmountBasis state() const;

Q_SIGNALS:
    void changed(AmountBasis state);

private:
    std::shared_ptr<WorkspaceSettingsNotifier> settings_;
    AmountBasis last_;
};

inline const Provider<ReportAmountBasisNotifier> reportAmountBasisProvider{
    "reportAmountBasisProvider", [](Container& container) {
        return std::make_shared<ReportAmountBasisNotifier>(container.get(workspaceSettingsProvider));
    }};
