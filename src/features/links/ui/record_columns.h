#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLayout;

// One column of a record table: a share of the free width, or a fixed width.
struct RecordColumn {
    int share = 0;
    int fixedWidth = 0;
};

inline constexpr int recordColumnGap = 12;

// Lays the cells out in one row by the columns, 12 apart. Share columns ignore their size hints
// horizontally, so heading band and lines get the same edges whatever their texts.
[[nodiscard]] QHBoxLayout* recordColumnsLayout(const QList<RecordColumn>& columns, const QList<QWidget*>& cells);

// A table line that lays out the same cells in columns from a width on and stacked below it,
// decided by its own width; switching builds a new layout, never new cells.
class RecordLine final : public QWidget {
    Q_OBJECT
public:
    using Arrange = std::function<QLayout*(bool wide)>;

    explicit RecordLine(int wideFromWidth, QWidget* parent = nullptr);
    // Lays the cells (children of the line) out now and on every switch.
    void setArrange(Arrange arrange);
    [[nodiscard]] bool isWide() const { return wide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(bool wide);

    int wideFrom_;
    Arrange arrange_;
    bool wide_ = false;
};
