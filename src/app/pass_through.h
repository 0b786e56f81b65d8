#pragma once

#include <QWidget>

// A frame that shows its child unchanged, filling the frame.
class PassThrough : public QWidget {
    Q_OBJECT
public:
    explicit PassThrough(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return child_; }

private:
    QWidget* child_;
};
