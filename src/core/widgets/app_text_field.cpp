/*
 * Builds a form field from a label, a line edit, a help line and an error line, and works out how
 * wide an input must be for a given text. The setters store their value or pass it to a label, and
 * whatever affects the message goes through refresh(), which shows the current error state.
 * Validation is silent until validate() is first called; from then on each user edit runs the
 * validator again.
 */
#include "core/widgets/app_text_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"
#include "core/widgets/field_lines.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

int appInputWidthFor(const QFont& font, const QString& text)
{
    // A probe takes the application's style sheet as every input does.
    QLineEdit probe;
    probe.setFont(font);
    probe.ensurePolished();
    int chrome = 0;
    // The style may pad a focused input differently, so both states are measured and the larger
    // loss counts. Only the difference to the 1000 px test width matters: contents of 976 mean 24
    // px of frame and padding.
    for (const bool focused : {false, true}) {
        QStyleOptionFrame option;
        option.initFrom(&probe);
        option.rect = QRect(0, 0, 1000, 40);
        option.lineWidth = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &probe);
        option.state |= QStyle::State_Sunken;
        if (focused) {
            option.state |= QStyle::State_HasFocus;
        }
        const QRect contents = probe.style()->subElementRect(QStyle::SE_LineEditContents, &option, &probe);
        chrome = std::max(chrome, option.rect.width() - contents.width());
    }
    const QMargins margins = probe.textMargins();
    // QLineEdit keeps 2 px inside its contents on each side, and 1 px for the cursor.
    constexpr int lineEditInset = 2 * 2 + 1;
    const double advance = QFontMetricsF(probe.font()).horizontalAdvance(text);
    // Rounded up, since dropping a fraction of a pixel could cut off the end of the text.
    return chrome + margins.left() + margins.right() + lineEditInset + static_cast<int>(std::ceil(advance));
}

AppTextField::AppTextField(std::optional<QString> label, QWidget* parent) : QWidget(parent)
{
    input_ = new QLineEdit(this);
    const FieldLines lines = FieldLines::build(this, label, input_);
    label_ = lines.label;
    help_ = lines.help;
    error_ = lines.error;
    // textEdited fires for the user's typing but not for setText(), so text set by code neither
    // revalidates nor emits edited(). The error is updated before the signal, so listeners read
    // the current errorText().
    connect(input_, &QLineEdit::textEdited, this, [this] {
        if (validating_ && validator_) {
            validatorError_ = validator_(input_->text());
            refresh();
        }
        emit edited();
    });
    setDense(false);
}

void AppTextField::setLabel(std::optional<QString> label)
{
    label_->setText(label.value_or(QString()));
    label_->setVisible(label.has_value());
}

void AppTextField::setHelpText(std::optional<QString> help)
{
    help_->setText(help.value_or(QString()));
    refresh();
}

void AppTextField::setDense(bool dense)
{
    // The style sheet's padding is the default; a dense field is 4 px lower.
    input_->setStyleSheet(dense ? QStringLiteral("QLineEdit { padding-top: 6px; padding-bottom: 5px; }"
                                                 " QLineEdit:focus { padding-top: 5px; padding-bottom: 4px; }")
                                : QString());
}

void AppTextField::setForcedError(std::optional<QString> error)
{
    // Editing does not clear a forced error; it stays until this is called again with none.
    forcedError_ = std::move(error);
    refresh();
}

bool AppTextField::validate()
{
    validating_ = true;
    validatorError_ = validator_ ? validator_(input_->text()) : std::nullopt;
    refresh();
    // The result reflects the validator alone: a forced error takes precedence in the display but
    // does not change the returned value. Without a validator the field counts as valid.
    return !validatorError_.has_value();
}

std::optional<QString> AppTextField::errorText() const
{
    return forcedError_ ? forcedError_ : validatorError_;
}

void AppTextField::setErrorMaxLines(int lines)
{
    errorMaxLines_ = std::max(1, lines);
    refresh();
}

void AppTextField::refresh()
{
    FieldLines{label_, help_, error_}.show(errorText(), errorMaxLines_, input_);
}

void AppTextField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}
