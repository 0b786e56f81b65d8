#pragma once

#include "l10n/texts_backup.h"
#include "l10n/texts_dashboard.h"
#include "l10n/texts_frame.h"
#include "l10n/texts_order_list.h"
#include "l10n/texts_orders.h"
#include "l10n/texts_printing.h"
#include "l10n/texts_records.h"
#include "l10n/texts_reports.h"
#include "l10n/texts_settings.h"
#include "l10n/texts_setup.h"
#include "l10n/texts_tour.h"
#include "l10n/texts_widgets.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

class QWidget;

// The catalogue of the user's texts in one language. Each area of the program keeps its
// texts in its own base class (l10n/texts_<area>.h/.cpp). There are exactly three
// instances, one per language; they never change.
class AppLocalizations final : public FrameTexts,
                               public WidgetTexts,
                               public RecordTexts,
                               public OrderTexts,
                               public PrintTexts,
                               public OrderListTexts,
                               public DashboardTexts,
                               public ReportTexts,
                               public SettingsTexts,
                               public BackupTexts,
                               public SetupTexts,
                               public TourTexts {
public:
    // "pl", "ru" or "uk".
    [[nodiscard]] QString localeName() const;

    [[nodiscard]] static const AppLocalizations& forLanguage(AppLanguage language);

    // The catalogue in effect for the screens (Polish until the root puts another in effect).
    // The place is accepted for symmetry with the widget tree; the whole window shares one language.
    [[nodiscard]] static const AppLocalizations& of(const QWidget* place = nullptr);

    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

private:
    explicit AppLocalizations(AppLanguage language);
};

// The language code with deprecated subtags replaced by their preferred value ("iw" -> "he"),
// lower-cased, without country or script.
[[nodiscard]] QString canonicalLanguageCode(QStringView locale);

// "pl", "ru", "uk" by the locale's language code alone; any other throws std::invalid_argument
// naming the locale.
[[nodiscard]] const AppLocalizations& lookupAppLocalizations(QStringView locale);
[[nodiscard]] const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

[[nodiscard]] bool isSupportedAppLocale(QStringView locale);

// "pl", "ru", "uk", in this order.
[[nodiscard]] QStringList supportedAppLocales();
