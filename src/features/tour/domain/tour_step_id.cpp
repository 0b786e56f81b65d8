/*
 * Ties each tour step to its stored identifier and its route through one constant table. The enum
 * value is the row number, so lookups by step index directly, the reverse lookup scans, and the
 * list of all steps is made by counting rows. Table and enum must therefore keep the same order.
 */
#include "features/tour/domain/tour_step_id.h"

#include <array>
#include <cstddef>

namespace {

struct StepTexts {
    const char16_t* id;
    const char16_t* route;
};

// Rewording an identifier makes its step count as not shown for users who have the old text
// stored. A route can change without that effect.
constexpr std::array<StepTexts, 29> stepTexts{{
    {u"dashboard.menu", u"/dashboard"},
    {u"dashboard.newOrder", u"/dashboard"},
    {u"dashboard.open", u"/dashboard"},
    {u"dashboard.month", u"/dashboard"},
    {u"orders.menu", u"/orders"},
    {u"orders.new", u"/orders"},
    {u"orders.filter", u"/orders"},
    {u"orders.packages", u"/orders"},
    {u"orders.list", u"/orders"},
    {u"order.client", u"/orders/new"},
    {u"order.items", u"/orders/new"},
    {u"order.details", u"/orders/new"},
    {u"order.totals", u"/orders/new"},
    {u"order.save", u"/orders/new"},
    {u"clients.menu", u"/clients"},
    {u"clients.new", u"/clients"},
    {u"clients.search", u"/clients"},
    {u"clients.list", u"/clients"},
    {u"vehicles.menu", u"/vehicles"},
    {u"vehicles.new", u"/vehicles"},
    {u"vehicles.list", u"/vehicles"},
    {u"reports.menu", u"/reports"},
    {u"reports.period", u"/reports"},
    {u"reports.grouping", u"/reports"},
    {u"settings.menu", u"/settings"},
    {u"settings.company", u"/settings"},
    {u"settings.documents", u"/settings"},
    {u"settings.backup", u"/settings"},
    {u"settings.about", u"/settings"},
}};

// settingsAbout is 28, so 29 rows are required. This catches a step added without its row, but not
// two rows in swapped order.
static_assert(stepTexts.size() == static_cast<std::size_t>(TourStepId::settingsAbout) + 1);

const StepTexts& textsOf(TourStepId step)
{
    return stepTexts.at(static_cast<std::size_t>(step));
}

}  // namespace

QString tourStepIdText(TourStepId step)
{
    return QString::fromUtf16(textsOf(step).id);
}

QString tourStepRoute(TourStepId step)
{
    return QString::fromUtf16(textsOf(step).route);
}

// The comparison is exact and case-sensitive; an unknown or outdated identifier gives nullopt, not
// an error.
std::optional<TourStepId> tourStepFromIdText(const QString& id)
{
    for (std::size_t i = 0; i < stepTexts.size(); ++i) {
        if (id == QStringView(stepTexts[i].id)) {
            return static_cast<TourStepId>(i);
        }
    }
    return std::nullopt;
}

const QList<TourStepId>& allTourSteps()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const QList<TourStepId> steps = [] {
        QList<TourStepId> all;
        for (std::size_t i = 0; i < stepTexts.size(); ++i) {
            all.append(static_cast<TourStepId>(i));
        }
        return all;
    }();
    return steps;
}
