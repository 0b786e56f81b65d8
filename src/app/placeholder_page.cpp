/*
 * Shows one heading above empty space and asks the title function for its text again after a
 * language change.
 */
#include "app/placeholder_page.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(Title title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), heading_(new QLabel(this))
{
    heading_->setObjectName(QStringLiteral("pageHeading"));
    // Plain text keeps markup characters in a title from being read as rich text.
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(appTextFont(AppTextRole::headlineSmall));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(heading_);
    layout->addStretch(1);
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void PlaceholderPage::retranslate()
{
    // Calling an empty title function would throw, so it gives an empty heading.
    heading_->setText(title_ ? title_(AppLocalizations::of(this)) : QString());
}
