#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class AppLabel;
class QLabel;

struct AppChoiceOption {
    QString label;
    QVariant value;
};

// A form field that picks one of a few values (an order's status): the label above a combo
// box, the help or error text under it, as AppTextField has them.
class AppChoiceField final : public QWidget {
    Q_OBJECT
public:
    explicit AppChoiceField(std::optional<QString> label = std::nullopt, QWidget* parent = nullptr);

    [[nodiscard]] QComboBox* input() const { return input_; }

    // New options (relabelled after a language change, say) keep the chosen value when it is
    // still among them.
    void setOptions(const QList<AppChoiceOption>& options);
    void setCurrentValue(const QVariant& value);
    [[nodiscard]] QVariant currentValue() const { return input_->currentData(); }
    template <class T>
    [[nodiscard]] T currentAs() const
    {
        return static_cast<T>(currentValue().toInt());
    }

    void setLabel(std::optional<QString> label);
    void setHelpText(std::optional<QString> help);
    // An error from outside the field (a rule of the form); none clears it.
    void setForcedError(std::optional<QString> error);
    void setErrorMaxLines(int lines);
    [[nodiscard]] std::optional<QString> errorText() const { return error_; }

signals:
    // The user chose another value.
    void chosen(const QVariant& value);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    AppLabel* label_;
    QComboBox* input_;
    AppLabel* help_;
    AppLabel* errorLabel_;
    QLabel* arrow_;
    std::optional<QString> error_;
    int errorMaxLines_ = 3;
    bool settingOptions_ = false;
};
