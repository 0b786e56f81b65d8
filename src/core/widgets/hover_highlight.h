#pragma once

#include <QWidget>

// Tints the background under its child while the mouse is over it; the child draws above
// the tint, so its own hover, focus and press looks stay visible.
class HoverHighlight final : public QWidget {
    Q_OBJECT
public:
    explicit HoverHighlight(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] bool isHovered() const { return hovered_; }
    [[nodiscard]] QWidget* child() const { return child_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* child_;
    bool hovered_ = false;
};
