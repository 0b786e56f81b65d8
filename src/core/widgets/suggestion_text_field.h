#pragma once

#include "core/widgets/app_text_field.h"

#include <QFuture>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class SuggestionList;

// A form text field that offers stored values while the user types. The list lies on the
// window's overlay under the field, follows it when the field or any of its parents moves,
// resizes or scrolls, closes when the field is hidden, and never takes the focus: arrow keys move its highlight
// (round from the last to the first), Enter picks the highlighted value, Escape closes it.
// Answers for an older text than the current one are dropped; a source that fails with an
// AppFailure shows no list.
class SuggestionTextField final : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<QFuture<QStringList>(const QString& trimmedText)>;

    explicit SuggestionTextField(Source suggestions, std::optional<QString> label = std::nullopt,
        QWidget* parent = nullptr);
    ~SuggestionTextField() override;

    SuggestionTextField(const SuggestionTextField&) = delete;
    SuggestionTextField& operator=(const SuggestionTextField&) = delete;

    [[nodiscard]] AppTextField* field() const { return field_; }
    [[nodiscard]] QLineEdit* input() const { return field_->input(); }
    [[nodiscard]] QString text() const { return field_->text(); }
    void setText(const QString& text) { field_->setText(text); }
    void setDense(bool dense);
    void setValidator(AppTextField::Validator validator) { field_->setValidator(std::move(validator)); }
    // Called after every edit and after a pick.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    [[nodiscard]] int highlighted() const { return highlighted_; }
    [[nodiscard]] const QStringList& options() const { return options_; }
    // The list of options while it is shown, else null.
    [[nodiscard]] QWidget* optionList() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadOptions(const QString& text);
    void showOptions(QStringList options);
    void closeOptions();
    void placeOptions();
    void watchPlaces(bool watch);
    void setHighlighted(int index);
    void pick(int index);
    void applyInnerSpace();

    Source suggestions_;
    AppTextField* field_;
    bool hasLabel_;
    bool dense_ = false;
    std::function<void()> onChanged_;
    QStringList options_;
    int highlighted_ = -1;
    qint64 requests_ = 0;
    QPointer<SuggestionList> list_;
    // The input and its parents up to the window while the list is shown.
    QList<QPointer<QWidget>> watched_;
};
