#pragma once

#include <QAbstractButton>
#include <QString>

class QVariantAnimation;

// A count of orders under its label. A tappable tab is a checkable button that never changes
// its state itself (the dashboard's filter does); selected, its colours swap over 200 ms.
class MetricTab final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int swapMs = 200;

    MetricTab(const QString& label, qint64 count, bool tappable, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setCount(qint64 count);
    [[nodiscard]] QString label() const { return text(); }
    [[nodiscard]] qint64 count() const { return count_; }
    // Starts the colour swap when the state changes.
    void setSelected(bool selected);
    // 0 unselected, 1 selected; in between while the colours swap.
    [[nodiscard]] double selectedness() const { return shown_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    [[nodiscard]] QFont countFont() const;
    void refreshAccessibleName();

    qint64 count_;
    double shown_ = 0.0;
    QVariantAnimation* swap_;
};
