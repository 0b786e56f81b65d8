#pragma once

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The frame the start-up pages share: the branded page around a column that begins with a
// bold title and 16 px of space; each page adds its own lines below.
struct StartupFrame final {
    QVBoxLayout* column;
    QLabel* title;
};

// Fills `page` with the frame; the title carries the given object name.
[[nodiscard]] StartupFrame buildStartupFrame(QWidget* page, const QString& titleName);

// A wrapping line of body text, added to the frame's column.
[[nodiscard]] QLabel* startupBodyLine(const StartupFrame& frame, const QString& name);
