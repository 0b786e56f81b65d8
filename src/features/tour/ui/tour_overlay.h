#pragma once

#include "features/tour/domain/tour_controller.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "features/tour/ui/tour_card.h"

// Dims the host except for one target, outlines the target and shows the step's card beside
// it. It takes every mouse event and every key while it is shown, so nothing below reacts
// mid-tour; a click on the target counts as "Dalej".
class TourOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit TourOverlay(QWidget* host);
    ~TourOverlay() override;

    // Shows the state's card over the target; `find` gives the step's visible target again
    // when this one goes (a menu rebuilt at another width), or null.
    void highlight(const TourStatePtr& state, QWidget* target, std::function<QWidget*()> find,
                   bool orderStatusesShown = true);
    void close();

    [[nodiscard]] bool isHighlighting() const { return card_ != nullptr; }
    [[nodiscard]] TourCard* card() const { return card_; }
    [[nodiscard]] QWidget* target() const { return target_; }
    // The target's rect in the host, padded; none while the card stands without a target.
    [[nodiscard]] std::optional<QRect> cutOut() const;

Q_SIGNALS:
    void targetClicked();
    void nextClicked();
    void backClicked();
    void skipClicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Ended before the card is deleted: deleting a focused child moves the focus and would
    // call back into an overlay that is half destroyed.
    QMetaObject::Connection focusWatch_;
    void follow(QWidget* target);
    void unfollow();
    void relayoutSoon();
    void relayout();
    void keepFocusInCard(QWidget* now);

    QWidget* host_;
    QPointer<TourCard> card_;
    QPointer<QWidget> target_;
    QList<QPointer<QWidget>> watched_;
    std::function<QWidget*()> find_;
    QPointer<QWidget> previousFocus_;
    bool relayoutPending_ = false;
};
