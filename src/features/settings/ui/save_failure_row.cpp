/*
 * Keeps the last cause in cause_, so that a language change can reword the banner at any time,
 * even while the row is hidden.
 */
#include "features/settings/ui/save_failure_row.h"

#include "core/widgets/error_banner.h"
#include "core/widgets/retranslate.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

SaveFailureRow::SaveFailureRow(const QString& bannerName, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    banner_ = new ErrorBanner(QString(), this);
    banner_->setObjectName(bannerName);
    layout->addWidget(banner_);
    hide();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

void SaveFailureRow::showFailure(std::optional<StorageCause> cause)
{
    // None leaves cause_ and the message as they were, because the row is hidden; the next failure
    // replaces both before the row is shown.
    if (cause) {
        cause_ = *cause;
        retranslate();
    }
    setVisible(cause.has_value());
}

void SaveFailureRow::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    banner_->setMessage(texts.saveFailedFor(cause_, texts.settingsSaveFailed()));
}
