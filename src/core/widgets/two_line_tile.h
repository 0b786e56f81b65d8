#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedLabel;
class HoverHighlight;
class QHBoxLayout;

// A list line of a title and an optional second line in the muted colour, each on one line
// with an ellipsis, after an optional leading widget and before an optional trailing one.
// Tinted under the pointer; a click, Enter or Space calls onTap.
class TwoLineTile final : public QWidget {
    Q_OBJECT
public:
    TwoLineTile(const QString& title, std::optional<QString> secondLine = std::nullopt,
        std::function<void()> onTap = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSecondLine(std::optional<QString> secondLine);
    // The tile owns the widgets; a new one replaces (and deletes) the old.
    void setLeading(QWidget* leading);
    void setTrailing(QWidget* trailing);
    void setOnTap(std::function<void()> onTap);

    [[nodiscard]] ElidedLabel* titleLabel() const { return title_; }
    [[nodiscard]] ElidedLabel* secondLineLabel() const { return second_; }
    [[nodiscard]] QWidget* leading() const { return leading_; }
    [[nodiscard]] bool isHovered() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tap();
    void replaceSlot(QWidget*& slot, QWidget* widget, int index);

    HoverHighlight* highlight_;
    QHBoxLayout* row_;
    ElidedLabel* title_;
    ElidedLabel* second_;
    QWidget* leading_ = nullptr;
    QWidget* trailing_ = nullptr;
    std::function<void()> onTap_;
    bool pressed_ = false;
};
