#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppLabel;

// A form field of several lines: label above, help or error text under it. The input is
// minLines high, grows with its text up to maxLines and scrolls beyond. Tab moves on to the
// next field. Read with text(): the raw text, so a no-break space stays one.
class AppMultiLineField final : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString& text)>;

    explicit AppMultiLineField(std::optional<QString> label = std::nullopt, int minLines = 3, int maxLines = 6,
        QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit* input() const { return input_; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

    void setLabel(std::optional<QString> label);
    void setHelpText(std::optional<QString> help);
    void setLines(int minLines, int maxLines);
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    void setForcedError(std::optional<QString> error);
    void setErrorMaxLines(int lines);

    // Runs the validator, shows its message and keeps checking on every edit; true when valid.
    bool validate();
    [[nodiscard]] std::optional<QString> errorText() const;

    // How many lines of text the input is high now.
    [[nodiscard]] int shownLines() const { return shownLines_; }

signals:
    void edited();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void fitHeight();

    AppLabel* label_;
    QPlainTextEdit* input_;
    AppLabel* help_;
    AppLabel* error_;
    Validator validator_;
    std::optional<QString> forcedError_;
    std::optional<QString> validatorError_;
    bool validating_ = false;
    bool settingText_ = false;
    int minLines_;
    int maxLines_;
    int shownLines_ = 0;
    int errorMaxLines_ = 3;
};
