/*
 * Builds the column of lines around an input and switches between its help and error text. build()
 * creates the three labels as children of the owner and returns pointers to them; the struct owns
 * nothing, so it must not be used once the owner is gone. Help and error start hidden, and show()
 * decides which of them appears.
 */
#include "core/widgets/field_lines.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_label.h"

#include <QVBoxLayout>

FieldLines FieldLines::build(QWidget* owner, const std::optional<QString>& label, QWidget* input)
{
    owner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    FieldLines lines{};
    lines.label = new AppLabel(label.value_or(QString()), appFont(12, 500), &AppPalette::mutedText, owner);
    lines.label->setObjectName(QStringLiteral("fieldLabel"));
    lines.label->setVisible(label.has_value());
    column->addWidget(lines.label);
    input->setObjectName(QStringLiteral("fieldInput"));
    // Focus given to the owner goes on to the input.
    owner->setFocusProxy(input);
    column->addWidget(input);
    lines.help = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, owner);
    lines.help->setObjectName(QStringLiteral("fieldHelp"));
    lines.help->setWordWrap(true);
    lines.help->hide();
    column->addWidget(lines.help);
    lines.error = new AppLabel(QString(), appTextFont(AppTextRole::bodySmall), &AppPalette::error, owner);
    lines.error->setObjectName(QStringLiteral("fieldError"));
    lines.error->setWordWrap(true);
    lines.error->hide();
    column->addWidget(lines.error);
    return lines;
}

void FieldLines::show(const std::optional<QString>& errorText, int errorMaxLines, QWidget* input) const
{
    error->setText(errorText.value_or(QString()));
    error->setVisible(errorText.has_value());
    // Caps the wrapped text by height: 2 lines at a line spacing of 16 give at most 32 px.
    error->setMaximumHeight(errorMaxLines * error->fontMetrics().lineSpacing());
    help->setVisible(!errorText && !help->text().isEmpty());
    setAppFieldInvalid(input, errorText.has_value());
}
