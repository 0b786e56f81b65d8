#pragma once

#include "core/async_notifier.h"
#include "core/container.h"

#include <QFuture>
#include <QHashFunctions>
#include <QString>

#include <optional>

struct WorkspaceProfile {
    QString userName;
    QString companyName;
    QString companyAddress;
    std::optional<QString> companyPhone;
    qint64 vatBasisPoints = 2300;
    QString documentLanguage = QStringLiteral("pl");  // "pl", "ru" or "uk"
    std::optional<QString> agreementTitle;  // none: the document's own title
    std::optional<QString> agreementText;   // none: the document's own text

    friend bool operator==(const WorkspaceProfile&, const WorkspaceProfile&) = default;
};

[[nodiscard]] size_t qHash(const WorkspaceProfile& profile, size_t seed = 0) noexcept;

class WorkspaceProfileRepository {
public:
    virtual ~WorkspaceProfileRepository() = default;

    [[nodiscard]] virtual QFuture<WorkspaceProfile> load() = 0;
    [[nodiscard]] virtual QFuture<void> save(const WorkspaceProfile& profile) = 0;
};

inline const Provider<WorkspaceProfileRepository> workspaceProfileRepositoryProvider{
    "workspaceProfileRepositoryProvider"};

// The loaded profile. Code that changes the stored profile calls invalidate() on it, so
// its readers load it again (keeping the previous profile meanwhile). A failed load
// stays until then.
using WorkspaceProfileNotifier = AsyncNotifier<WorkspaceProfile>;

inline const Provider<WorkspaceProfileNotifier> workspaceProfileProvider{
    "workspaceProfileProvider", [](Container& container) {
        return std::make_shared<WorkspaceProfileNotifier>(
            [&container] { return container.read(workspaceProfileRepositoryProvider).load(); });
    }};
