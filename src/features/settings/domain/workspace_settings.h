/*
 * Describes the rules of a workspace as a plain value and the interface that loads and saves them
 * asynchronously as a whole.
 */
#pragma once

#include "core/container.h"
#include "core/enum_names.h"

#include <QFuture>
#include <QHashFunctions>

#include <optional>

// Whether the reports show amounts without or with VAT; stored by name.
enum class AmountBasis { net, gross };

template <>
struct EnumNames<AmountBasis> {
    // In the order of the enumerators; a new one needs its name at the same position.
    static constexpr std::array<const char*, 2> names{"net", "gross"};
};

// The work rules of a workspace.
struct WorkspaceSettings {
    // These defaults match what the single-field notifiers report while no settings are loaded.
    bool showOrderStatuses = false;
    AmountBasis reportAmounts = AmountBasis::net;

    [[nodiscard]] WorkspaceSettings copyWith(std::optional<bool> showOrderStatuses = std::nullopt,
                                             std::optional<AmountBasis> reportAmounts = std::nullopt) const;

    // Equal settings must hash alike, so qHash may use only fields compared here.
    friend bool operator==(const WorkspaceSettings&, const WorkspaceSettings&) = default;
};

[[nodiscard]] size_t qHash(const WorkspaceSettings& settings, size_t seed = 0) noexcept;

class WorkspaceSettingsRepository {
public:
    virtual ~WorkspaceSettingsRepository() = default;

    [[nodiscard]] virtual QFuture<WorkspaceSettings> load() = 0;
    [[nodiscard]] virtual QFuture<void> save(const WorkspaceSettings& settings) = 0;
};

inline const Provider<WorkspaceSettingsRepository> workspaceSettingsRepositoryProvider{
    "workspaceSettingsRepositoryProvider"};
