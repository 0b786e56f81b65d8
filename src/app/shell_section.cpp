#include "app/shell_section.h"

#include "core/widgets/app_icons.h"
#include "l10n/app_localizations.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr auto outlinedSuffix = QLatin1String("-outline");

}  // namespace

std::vector<ShellSection> shellSections(const AppLocalizations& texts)
{
    const auto section = [](const char* icon, QString label, TourStepId step) {
        const QString name = QString::fromLatin1(icon);
        return ShellSection{name + outlinedSuffix, std::move(label), name, step};
    };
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
    // The font has few outlined glyphs; an outlined icon is the filled glyph's contour.
    const bool outlined = icon.endsWith(outlinedSuffix);
    const QString name = outlined ? icon.chopped(outlinedSuffix.size()) : icon;
    if (!outlined) {
        paintAppIcon(painter, square, name, color);
        return;
    }
    const char32_t point = appIconCodePoint(name);
    if (point == 0) {
        return;
    }
    QFont font(QStringLiteral("Material Design Icons"));
    font.setPixelSize(qRound(square.height()));
    const QString glyph = QString::fromUcs4(&point, 1);
    QPainterPath path;
    path.addText(0, 0, font, glyph);
    const QRectF bounds = path.boundingRect();
    path.translate(square.center() - bounds.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, qMax(1.0, square.height() / 14.0)));
    painter.drawPath(path);
    painter.restore();
}
