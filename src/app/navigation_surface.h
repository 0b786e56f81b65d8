#pragma once

#include <QWidget>

// A widget filled with the navigation background of the theme in effect, painted again when
// the theme changes.
class NavigationSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
