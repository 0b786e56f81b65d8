/*
 * Wraps a plain text editor whose height follows its wrapped line count between two limits. A text
 * change first refits the height; if the user made it, the validator runs (once validate() has
 * been called) and edited() is emitted. The validator's message and the forced error are kept
 * apart, and refresh() passes the one that counts to the shared label, help and error lines.
 * Resizes and font or style changes refit the height too.
 */
#include "core/widgets/app_multi_line_field.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"
#include "core/widgets/field_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// The input with the padding of the single-line fields around its text.
class PaddedPlainTextEdit final : public QPlainTextEdit {
public:
    explicit PaddedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) { setViewportMargins(12, 9, 12, 8); }
    [[nodiscard]] QMargins padding() const { return viewportMargins(); }
    // Runs after the base class has handled the resize, because a new width can change how the
    // text wraps.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPlainTextEdit::resizeEvent(event);
        if (onResize) {
            onResize();
        }
    }
};

} // namespace

AppMultiLineField::AppMultiLineField(std::optional<QString> label, int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), minLines_(std::max(1, minLines)), maxLines_(std::max(minLines_, maxLines))
{
    auto* input = new PaddedPlainTextEdit(this);
    // fitHeight() sets a fixed height and so may resize the input again. That settles, since the
    // line count depends on the width and not on the height.
    input->onResize = [this] { fitHeight(); };
    input_ = input;
    input_->setTabChangesFocus(true);
    input_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    input_->document()->setDocumentMargin(0);
    const FieldLines lines = FieldLines::build(this, label, input_);
    label_ = lines.label;
    help_ = lines.help;
    error_ = lines.error;
    connect(input_, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        // Text set by setText() still refits the height but is not reported as an edit; setText()
        // runs the validator itself.
        if (settingText_) {
            return;
        }
        // Nothing is checked while the user types until validate() has run once, so a fresh form
        // shows no validator messages.
        if (validating_ && validator_) {
            validatorError_ = validator_(text());
            refresh();
        }
        emit edited();
    });
    fitHeight();
    refresh();
}

QString AppMultiLineField::text() const
{
    // toPlainText() would turn no-break spaces into plain ones; the raw text ends its
    // paragraphs with U+2029.
    QString raw = input_->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return raw;
}

void AppMultiLineField::setText(const QString& text)
{
    settingText_ = true;
    // textChanged is emitted during this call, so the flag has to be set before it and cleared
    // after it.
    input_->setPlainText(text);
    settingText_ = false;
    if (validating_ && validator_) {
        validatorError_ = validator_(this->text());
        refresh();
    }
}

void AppMultiLineField::setLabel(std::optional<QString> label)
{
    label_->setText(label.value_or(QString()));
    label_->setVisible(label.has_value());
}

void AppMultiLineField::setHelpText(std::optional<QString> help)
{
    help_->setText(help.value_or(QString()));
    refresh();
}

void AppMultiLineField::setLines(int minLines, int maxLines)
{
    minLines_ = std::max(1, minLines);
    maxLines_ = std::max(minLines_, maxLines);
    fitHeight();
}

void AppMultiLineField::setForcedError(std::optional<QString> error)
{
    forcedError_ = std::move(error);
    refresh();
}

void AppMultiLineField::setErrorMaxLines(int lines)
{
    errorMaxLines_ = std::max(1, lines);
    refresh();
}

bool AppMultiLineField::validate()
{
    validating_ = true;
    // Without a validator the field counts as valid. A forced error is shown but does not affect
    // the result.
    validatorError_ = validator_ ? validator_(text()) : std::nullopt;
    refresh();
    return !validatorError_.has_value();
}

std::optional<QString> AppMultiLineField::errorText() const
{
    // The forced error hides the validator's message, which reappears once the forced one is
    // cleared.
    return forcedError_ ? forcedError_ : validatorError_;
}

void AppMultiLineField::refresh()
{
    FieldLines{label_, help_, error_}.show(errorText(), errorMaxLines_, input_);
}

void AppMultiLineField::fitHeight()
{
    const QMargins margins = static_cast<PaddedPlainTextEdit*>(input_)->padding();
    // Lines as wrapped at the text's width (the editor lays out only what it shows).
    const int frame = 2 * input_->frameWidth();
    // Kept at 1 or more, since an input narrower than its padding would give a negative width.
    const int textWidth = std::max(1, input_->width() - frame - margins.left() - margins.right());
    int lines = 0;
    for (QTextBlock block = input_->document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), input_->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int blockLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line needs its width before the next is created, because the width decides
            // where the following line starts.
            line.setLineWidth(textWidth);
            ++blockLines;
        }
        layout.endLayout();
        // An empty paragraph still takes up one line.
        lines += std::max(1, blockLines);
    }
    // With limits 3 and 6, one line of text gives a height of 3 lines, and eight lines give 6 with
    // the scroll bar allowed.
    shownLines_ = std::clamp(lines, minLines_, maxLines_);
    // Three lines at a spacing of 20 with a frame width of 1 come to 60 + 9 + 8 + 2 = 79.
    const int height = shownLines_ * input_->fontMetrics().lineSpacing() + margins.top() + margins.bottom() + frame;
    input_->setFixedHeight(height);
    input_->setVerticalScrollBarPolicy(lines > maxLines_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void AppMultiLineField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabled());
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitHeight();
    }
    QWidget::changeEvent(event);
}
