#pragma once

#include "app/page_context.h"
#include "app/router.h"
#include "core/widgets/close_guard.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppPageBar;
class OrderEditor;
class QStackedLayout;

// The order page: a new order without an id, else the stored order with that id. Loads
// once; shows a spinner, the failure with a retry, or the editor. Asks before unsaved
// changes are left.
class OrderFormPage final : public QWidget, public LeaveGuard, public CloseGuard {
    Q_OBJECT
public:
    OrderFormPage(PageContext context, std::optional<QString> orderId, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<QString>& orderId() const { return orderId_; }
    [[nodiscard]] OrderEditor* editor() const;
    [[nodiscard]] bool loadFailed() const { return loadFailed_; }

    QFuture<bool> mayLeave() override;
    [[nodiscard]] bool holdsUnsavedWork() const override;
    // The same question as leaving the editor.
    QFuture<bool> mayClose() override { return mayLeave(); }

private:
    QCoro::Task<> load();
    void retry();
    void retranslate();

    PageContext context_;
    std::optional<QString> orderId_;
    bool loadFailed_ = false;
    AppPageBar* bar_;
    QWidget* loading_;
    QWidget* failed_;
    QStackedLayout* stack_;
    QPointer<QWidget> editor_;  // the OrderEditor once loaded
};
