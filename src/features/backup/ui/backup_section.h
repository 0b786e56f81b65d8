#pragma once

#include "app/page_context.h"
#include "features/backup/domain/backup_reminder.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

#include <QCoroTask>

class AppChoiceField;
class AppLabel;
class ErrorBanner;
class QCheckBox;
class QPushButton;

// When the next reminder comes: a date alone for the first moment of a day (the schedules
// give those), else the date and the time (a reminder put off by some hours).
[[nodiscard]] QString formatBackupReminderAt(const QDateTime& next, QStringView languageCode);

// The backup tab of the settings: when the last backup was made, making and restoring one,
// and the reminder. Follows the reminder, whoever changes it.
class BackupSection final : public QWidget {
    Q_OBJECT
public:
    explicit BackupSection(PageContext context, QWidget* parent = nullptr);

private:
    QCoro::Task<> loadLastBackup();
    QCoro::Task<> create();
    QCoro::Task<> restore();
    QCoro::Task<> saveEnabled(bool enabled);
    QCoro::Task<> saveSchedule(BackupReminderSchedule schedule);
    void retranslate();
    void showReminder(const BackupReminderState& state);
    void showLastBackup();
    void setSaveError(bool shown);
    [[nodiscard]] quint64 startChange();
    void endChange(quint64 change, bool failed);

    PageContext context_;
    std::optional<QDateTime> lastBackup_;
    quint64 latestChange_ = 0;
    AppLabel* last_ = nullptr;
    AppLabel* note_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* restore_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    AppChoiceField* schedule_ = nullptr;
    QWidget* nextRow_ = nullptr;
    AppLabel* next_ = nullptr;
    QWidget* bannerRow_ = nullptr;
    ErrorBanner* banner_ = nullptr;
};
