#include "features/setup/ui/startup_opening_page.h"

#include "app/branded_page.h"
#include "app/theme/app_fonts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

StartupOpeningPage::StartupOpeningPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startupOpeningPage"));
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title_ = new QLabel(column);
    title_->setObjectName(QStringLiteral("startupOpeningTitle"));
    title_->setWordWrap(true);
    QFont titleFont = appTextFont(AppTextRole::headlineSmall);
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    layout->addWidget(title_);
    layout->addSpacing(16);

    keyring_ = new QLabel(column);
    keyring_->setObjectName(QStringLiteral("startupOpeningKeyring"));
    keyring_->setWordWrap(true);
    keyring_->setFont(appTextFont(AppTextRole::bodyMedium));
    layout->addWidget(keyring_);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new BrandedPage(column, this));
    retranslate();
}

void StartupOpeningPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void StartupOpeningPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.startupOpeningTitle());
    keyring_->setText(texts.startupOpeningKeyring());
}
