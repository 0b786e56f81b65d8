/*
 * Shows a title and one line of text in the shared start-up frame, with no controls and no state
 * of its own; the texts are written at construction and again after a language change.
 */
#include "features/setup/ui/startup_opening_page.h"

#include "core/widgets/retranslate.h"
#include "features/setup/ui/startup_frame.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QLabel>

StartupOpeningPage::StartupOpeningPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startupOpeningPage"));
    const StartupFrame frame = buildStartupFrame(this, QStringLiteral("startupOpeningTitle"));
    title_ = frame.title;
    keyring_ = startupBodyLine(frame, QStringLiteral("startupOpeningKeyring"));
    // The registration covers later language changes only, so the first texts need the direct call
    // that follows.
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void StartupOpeningPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    title_->setText(texts.startupOpeningTitle());
    keyring_->setText(texts.startupOpeningKeyring());
}
