#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One line of a record picker: an optional leading widget, the title and a second line,
// tinted under the pointer; a tap calls back.
[[nodiscard]] QWidget* recordPickerLine(QWidget* leading, const QString& title, const QString& subtitle,
    std::function<void()> onTap);
