#pragma once

#include "features/profile/domain/workspace_profile.h"

#include <QWidget>

#include <optional>

class AppLabel;
class WorkspaceProfileFields;

// The wizard's workspace step: the workshop's profile, filled from the draft. Nothing is
// checked before the first confirmation; nothing is stored here.
class WorkspaceStep final : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceStep(const std::optional<WorkspaceProfile>& draft, QWidget* parent = nullptr);

    [[nodiscard]] WorkspaceProfileFields* fields() const { return fields_; }

    // Checks the inputs; when they pass, announces the trimmed profile.
    void next();

Q_SIGNALS:
    void confirmed(const WorkspaceProfile& profile);

private:
    void retranslate();

    AppLabel* title_;
    AppLabel* note_;
    WorkspaceProfileFields* fields_;
    AppLabel* localNote_;
};
