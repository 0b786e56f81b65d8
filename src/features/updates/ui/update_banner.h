#pragma once

#include <QWidget>

#include <memory>

class AppLabel;
class AppRouter;
class Container;
class QPushButton;
class QToolButton;
class UpdateNotifier;

// A strip above every section while a newer version is known and the user has not closed it;
// otherwise it takes no space. "Szczegóły" opens the about tab of the settings.
class UpdateBanner final : public QWidget {
    Q_OBJECT
public:
    UpdateBanner(Container& container, AppRouter& router, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* detailsButton() const { return details_; }
    [[nodiscard]] QToolButton* closeButton() const { return close_; }
    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void openDetails();

    Container& container_;
    AppRouter& router_;
    // Held, so that a late event after the container has gone finds the state still there.
    std::shared_ptr<UpdateNotifier> updates_;
    AppLabel* text_;
    QPushButton* details_;
    QToolButton* close_;
};
