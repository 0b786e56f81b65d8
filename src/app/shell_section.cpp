/*
 * Lists the six menu sections with their translated labels and paints their icons. The order
 * matters: the menus address sections by position, and the side menu sets the sixth apart from its
 * scrolling list.
 */
#include "app/shell_section.h"

#include "core/widgets/app_icons.h"
#include "l10n/app_localizations.h"

#include <QPainter>

namespace {

constexpr auto outlinedSuffix = QLatin1String("-outline");

}  // namespace

std::vector<ShellSection> shellSections(const AppLocalizations& texts)
{
    const auto section = [](const char* icon, QString label, TourStepId step) {
        const QString name = QString::fromLatin1(icon);
        return ShellSection{name + outlinedSuffix, std::move(label), name, step};
    };
    // The labels are stored as finished text, so showing another language takes a new list.
    return {
        section("view-dashboard", texts.menuDashboard(), TourStepId::dashboardMenu),
        section("receipt", texts.menuOrders(), TourStepId::ordersMenu),
        section("account-multiple", texts.menuClients(), TourStepId::clientsMenu),
        section("car", texts.menuVehicles(), TourStepId::vehiclesMenu),
        section("chart-bar", texts.menuReports(), TourStepId::reportsMenu),
        section("settings", texts.menuSettings(), TourStepId::settingsMenu),
    };
}

void paintSectionIcon(QPainter& painter, const QRectF& square, const QString& icon, const QColor& color)
{
    // The font has an outline glyph for few icons; the others show the filled glyph.
    const bool outlined = icon.endsWith(outlinedSuffix);
    // A code point of 0 counts as no glyph. In that case "receipt-outline" loses its suffix and is
    // painted as "receipt".
    if (outlined && appIconCodePoint(icon) == 0) {
        paintAppIcon(painter, square, icon.chopped(outlinedSuffix.size()), color);
        return;
    }
    paintAppIcon(painter, square, icon, color);
}
