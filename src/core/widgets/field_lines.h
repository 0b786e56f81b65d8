#pragma once

#include <QString>

#include <optional>

class AppLabel;
class QWidget;

// The label above a kit field's input and the help and error lines below it.
struct FieldLines final {
    AppLabel* label;
    AppLabel* help;
    AppLabel* error;

    // Lays out the owner as one column: label (hidden without a text), input, help, error.
    [[nodiscard]] static FieldLines build(QWidget* owner, const std::optional<QString>& label, QWidget* input);

    // Shows the error, at most that many lines, else the help when it has a text; marks the input.
    void show(const std::optional<QString>& errorText, int errorMaxLines, QWidget* input) const;
};
