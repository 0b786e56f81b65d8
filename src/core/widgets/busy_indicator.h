#pragma once

#include <QWidget>

class QVariantAnimation;

// Something is under way, of unknown length: a turning arc, or a thin bar with a moving
// segment (a reload above rows that stay visible).
class BusyIndicator final : public QWidget {
    Q_OBJECT
public:
    enum class Shape { circular, linear };

    explicit BusyIndicator(Shape shape = Shape::circular, QWidget* parent = nullptr);

    [[nodiscard]] Shape shape() const { return shape_; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Shape shape_;
    QVariantAnimation* animation_;
};
