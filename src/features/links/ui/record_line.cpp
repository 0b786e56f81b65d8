/*
 * Builds one picker line from an optional leading widget and one or two stacked labels, then wraps
 * it in a table row that carries the tap callback.
 */
#include "features/links/ui/record_line.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget* recordPickerLine(QWidget* leading, const QString& title, const QString& subtitle, std::function<void()> onTap)
{
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    if (leading) {
        row->addWidget(leading);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* titleLabel = new AppLabel(title, appFont(15, 600), &AppPalette::text, content);
    // Record texts are shown as typed; a name such as "<b>A</b>" must not turn into markup.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setObjectName(QStringLiteral("recordLineTitle"));
    // Ignoring the text's own width lets a long title shrink with the line instead of forcing the
    // picker wider.
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty()) {
        auto* subtitleLabel = new AppLabel(subtitle, appTextFont(AppTextRole::bodySmall), &AppPalette::mutedText, content);
        subtitleLabel->setTextFormat(Qt::PlainText);
        subtitleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(subtitleLabel);
    }
    // The texts take the width left beside the leading widget.
    row->addLayout(texts, 1);
    auto* line = new AppTableRow(content, std::move(onTap));
    line->setObjectName(QStringLiteral("recordLine"));
    return line;
}
