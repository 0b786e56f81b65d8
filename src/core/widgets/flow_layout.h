#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows that wrap onto further lines when the width runs out (Qt has no
// such layout). Spacings may be negative: -1 lets neighbours share their border line.
class FlowLayout final : public QLayout {
public:
    // How a line's items share its free width.
    enum class Justify { start, end, spaceBetween };

    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 0, int verticalSpacing = 0,
        Justify justify = Justify::start);
    ~FlowLayout() override;

    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    [[nodiscard]] QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
    Justify justify_;
};
