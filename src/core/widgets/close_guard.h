#pragma once

#include <QFuture>

// A widget holding typed work that is not saved. Before its window closes it asks its user the
// unsaved-changes question; the window closes only when every such widget allows it.
class CloseGuard {
public:
    virtual ~CloseGuard() = default;
    [[nodiscard]] virtual bool holdsUnsavedWork() const = 0;
    // True once the work may go (discarded, or saved where the widget offers it).
    [[nodiscard]] virtual QFuture<bool> mayClose() = 0;
};
