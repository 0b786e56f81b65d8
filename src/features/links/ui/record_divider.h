#pragma once

#include <QWidget>

// A 1-pixel rule in the palette's divider colour, centred in its height.
class RecordDivider final : public QWidget {
public:
    explicit RecordDivider(int height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
