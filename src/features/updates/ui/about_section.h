/*
 * Declares the about tab, which shares ownership of the update notifier and keeps only the outcome
 * of its own buttons. Handlers change those flags and call refresh(), which joins them with the
 * notifier's state.
 */
#pragma once

#include "core/container.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class AppLabel;
class BusyButton;
class ErrorBanner;
class QCheckBox;
class QPushButton;
struct UpdateState;
class AppUpdates;
class UpdateNotifier;

// The about tab: the running version, the last check, a newer version found, the check by hand,
// the download page, the automatic-check switch and the guided tour.
class AboutSection final : public QWidget {
    Q_OBJECT
public:
    // One banner serves both kinds, so a new problem replaces the old one.
    enum class Problem { checkFailed, openFailed };

    explicit AboutSection(Container& container, QWidget* parent = nullptr);

    [[nodiscard]] BusyButton* checkButton() const { return check_; }
    [[nodiscard]] QPushButton* downloadButton() const { return download_; }
    [[nodiscard]] QCheckBox* autoCheckBox() const { return autoCheck_; }
    [[nodiscard]] QPushButton* tourButton() const { return tour_; }

private:
    void retranslate();
    void refresh();
    void clearMessages();

    QCoro::Task<> checkNow();
    QCoro::Task<> openDownloadPage();
    QCoro::Task<> setAutoCheck(bool on);
    void startTour();

    // Not owned: the container has to live as long as the tour button can be clicked.
    Container& container_;
    std::shared_ptr<UpdateNotifier> updates_;
    std::shared_ptr<AppUpdates> appUpdates_;
    // The widgets belong to Qt's parent chain and are not deleted here.
    AppLabel* version_;
    AppLabel* lastChecked_;
    AppLabel* available_;
    BusyButton* check_;
    QPushButton* download_;
    AppLabel* upToDate_;
    AppLabel* pageOpened_;
    ErrorBanner* problemBanner_;
    QCheckBox* autoCheck_;
    AppLabel* autoCheckSubtitle_;
    ErrorBanner* autoCheckError_;
    QPushButton* tour_;
    ErrorBanner* tourBlocked_;

    std::optional<Problem> problem_;
    bool upToDateShown_ = false;
    bool pageOpenedShown_ = false;
    bool autoCheckSaveError_ = false;
    bool tourBlockedShown_ = false;
    // Counts the clicks on the switch, so a save can tell whether a newer one has overtaken it.
    quint64 autoCheckChanges_ = 0;
};
