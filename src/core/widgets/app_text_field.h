#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;
class QFont;

// The width a kit input needs to show the text whole in that font: the text's advance, the
// frame and padding of the application's style (focused or not) and the line edit's own inset.
[[nodiscard]] int appInputWidthFor(const QFont& font, const QString& text);

// A form text field: label above the input, help text under it, and an error text of up to
// three lines (or as many as set) that replaces the help text. The error comes from a forced error when one is set,
// else from the validator once the field has been validated (and then on every edit).
class AppTextField final : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString& text)>;

    explicit AppTextField(std::optional<QString> label = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* input() const { return input_; }
    [[nodiscard]] QString text() const { return input_->text(); }
    void setText(const QString& text) { input_->setText(text); }

    void setLabel(std::optional<QString> label);
    void setHelpText(std::optional<QString> help);
    void setDense(bool dense);
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    // An error from outside the field's own check (a taken phone number); none clears it.
    void setForcedError(std::optional<QString> error);
    // The most lines the error text takes (3 unless set; amounts need 4).
    void setErrorMaxLines(int lines);
    [[nodiscard]] int errorMaxLines() const { return errorMaxLines_; }

    // Runs the validator, shows its message and keeps checking on every edit; true when valid.
    bool validate();
    // The message shown under the field, if any.
    [[nodiscard]] std::optional<QString> errorText() const;

signals:
    void edited();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    AppLabel* label_;
    QLineEdit* input_;
    AppLabel* help_;
    AppLabel* error_;
    Validator validator_;
    std::optional<QString> forcedError_;
    std::optional<QString> validatorError_;
    bool validating_ = false;
    int errorMaxLines_ = 3;
};
