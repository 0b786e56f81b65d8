#pragma once

#include "core/app_failure.h"

#include <QWidget>

#include <optional>

class ErrorBanner;

// Below a settings form: the banner of its last failed save, in the words of the failure's
// cause, hidden while there is none.
class SaveFailureRow final : public QWidget {
    Q_OBJECT
public:
    // The banner carries the name, for tests and accessibility.
    SaveFailureRow(const QString& bannerName, QWidget* parent = nullptr);

    // None hides the row.
    void showFailure(std::optional<StorageCause> cause);

    [[nodiscard]] ErrorBanner* banner() const { return banner_; }

private:
    void retranslate();

    ErrorBanner* banner_;
    StorageCause cause_ = StorageCause::storage;
};
