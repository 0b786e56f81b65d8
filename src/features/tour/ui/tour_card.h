#pragma once

#include "features/tour/domain/tour_controller.h"

#include <QRect>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

// The card's width in a host of the given width: 16 px clear on either side, at most 380,
// never negative.
[[nodiscard]] int tourCardWidth(int hostWidth);

// Where a card of the given height (at tourCardWidth) stands: below the cut-out, else above it,
// else centred; always kept 16 px inside the host (cut to it when taller).
[[nodiscard]] QRect placeTourCard(const QSize& host, const std::optional<QRect>& cutOut, int cardHeight);

// Where the tour stands, the step's title and text, and the buttons that move the tour.
class TourCard final : public QWidget {
    Q_OBJECT
public:
    TourCard(TourStatePtr state, QWidget* parent = nullptr);

    [[nodiscard]] const TourStatePtr& state() const { return state_; }
    // "Dalej" or "Rozumiem"; it takes the focus when the card is shown.
    [[nodiscard]] QPushButton* mainButton() const { return next_; }
    // Whether orders have statuses, which changes what the status filter offers.
    void setOrderStatusesShown(bool shown);
    // Cut to a window too short for it: only then its lines scroll.
    void setCut(bool cut);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void nextClicked();
    void backClicked();
    void skipClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    TourStatePtr state_;
    bool orderStatusesShown_ = true;
    QWidget* lines_;
    QScrollArea* scroll_;
    QWidget* buttons_;
    QLabel* news_;
    QLabel* progress_;
    QLabel* title_;
    QLabel* body_;
    QPushButton* skip_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_;
};
