/*
 * Registers the dashboard's texts in three languages and defines their accessors. Fixed texts come
 * whole from one macro row; the four with a placeholder pair a row with a handwritten accessor
 * that calls fill(). Amounts and changes arrive as finished strings, and only the count is
 * converted to digits here.
 */
#include "l10n/texts_dashboard.h"

DashboardTexts::DashboardTexts() = default;

ZELBRIN_TEXT(DashboardTexts, dashboardTitle, "W serwisie teraz", "В сервисе сейчас", "У сервісі зараз")
ZELBRIN_TEXT(DashboardTexts, dashboardLoadFailed,
    "Nie udało się wczytać podsumowania.",
    "Не удалось загрузить сводку.",
    "Не вдалося завантажити зведення.")
ZELBRIN_TEXT(DashboardTexts, dashboardInvitationTitle,
    "Utwórz pierwsze zamówienie",
    "Создайте первый заказ",
    "Створіть перше замовлення")
ZELBRIN_TEXT(DashboardTexts, dashboardInvitationText,
    "Tutaj zobaczysz podsumowanie pracy warsztatu.",
    "Здесь появится сводка по работе СТО.",
    "Тут з\u2019явиться зведення про роботу СТО.")
ZELBRIN_TEXT(DashboardTexts, dashboardMetricDone, "Gotowe do odbioru", "Готовы к выдаче", "Готові до видачі")
ZELBRIN_TEXT(DashboardTexts, dashboardMetricInProgress, "W trakcie", "В работе", "В роботі")
ZELBRIN_TEXT(DashboardTexts, dashboardMetricWaiting, "Oczekuje", "Ожидает", "Очікує")
ZELBRIN_TEXT(DashboardTexts, dashboardMetricOpen, "Otwarte zamówienia", "Открытые заказы", "Відкриті замовлення")
ZELBRIN_TEXT(DashboardTexts, dashboardAllOrders, "Wszystkie zlecenia", "Все заказы", "Усі замовлення")
ZELBRIN_TEXT_FORMS(DashboardTexts, dashboardDoneValue,
    "Łączna wartość {amount} zł",
    "Общая сумма {amount} zł",
    "Загальна сума {amount} zł")
QString DashboardTexts::dashboardDoneValue(const QString& amount) const
{
    // The amount comes without a currency, since the text adds "zł" in all three languages.
    return fill(dashboardDoneValueForms, {{u"amount", amount}});
}
ZELBRIN_TEXT_FORMS(DashboardTexts, dashboardShowGroup,
    "Pokaż wszystkie ({count})",
    "Показать все ({count})",
    "Показати всі ({count})")
QString DashboardTexts::dashboardShowGroup(qint64 count) const
{
    // Plain digits without grouping: 12 gives "Pokaż wszystkie (12)". The wording does not vary
    // with the number, so no plural forms are needed.
    return fill(dashboardShowGroupForms, {{u"count", QString::number(count)}});
}
ZELBRIN_TEXT(DashboardTexts, dashboardMonthTitle, "Wartość w tym miesiącu", "Сумма за этот месяц",
    "Сума за цей місяць")
ZELBRIN_TEXT_FORMS(DashboardTexts, dashboardMonthValue, "{amount} zł", "{amount} zł", "{amount} zł")
QString DashboardTexts::dashboardMonthValue(const QString& amount) const
{
    return fill(dashboardMonthValueForms, {{u"amount", amount}});
}
ZELBRIN_TEXT_FORMS(DashboardTexts, dashboardMonthChange,
    "{change}% do poprzedniego miesiąca",
    "{change}% к прошлому месяцу",
    "{change}% до минулого місяця")
QString DashboardTexts::dashboardMonthChange(const QString& change) const
{
    // The percent sign belongs to the text: "+13" becomes "+13% do poprzedniego miesiąca".
    return fill(dashboardMonthChangeForms, {{u"change", change}});
}
// dashboardNoValue, below, is an em dash written as an escape; text() decodes it as UTF-8, so the
// compiler must encode narrow strings that way.
ZELBRIN_TEXT(DashboardTexts, dashboardWeekTitle, "Wartość zamówień z 7 dni", "Сумма заказов за 7 дней",
    "Сума замовлень за 7 днів")
ZELBRIN_TEXT(DashboardTexts, dashboardNoValue, "\u2014", "\u2014", "\u2014")
