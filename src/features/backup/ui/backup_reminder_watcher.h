#pragma once

#include "app/page_context.h"
#include "app/pass_through.h"

#include <QCoroTask>

#include <chrono>

class QTimer;

// Wraps the shell: while it is shown, asks the user to make a backup when the reminder is due,
// once after the first frame and then on every tick, and acts on the answer.
class BackupReminderWatcher final : public PassThrough {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds defaultInterval{300};

    BackupReminderWatcher(PageContext context, QWidget* child, QWidget* parent = nullptr);

    // Tests tick faster.
    void setInterval(std::chrono::milliseconds interval);
    [[nodiscard]] bool isAsking() const { return asking_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Choice { create, later, skip };

    QCoro::Task<> check();
    QCoro::Task<QString> lastBackupText();
    [[nodiscard]] bool onScreen() const;

    Container& container_;
    AppRouter& router_;
    QTimer* timer_;
    bool asking_ = false;
    bool checkedOnce_ = false;
};
