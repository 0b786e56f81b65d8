#pragma once

#include <QAbstractButton>

// An on/off switch: the accent track when on, the input fill when off.
class AppSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
