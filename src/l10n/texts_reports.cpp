/*
 * Supplies the wording of the earnings reports in Polish, Russian and Ukrainian. A fixed phrase
 * needs just one ZELBRIN_TEXT entry. A phrase with values has two parts: ZELBRIN_TEXT_FORMS holds
 * the three templates under the method's name plus "Forms", and the method written below it hands
 * that set to fill together with the placeholder values. The methods do no calculation and keep no
 * state, so amounts and dates must arrive already formatted, and only the count and the order
 * number are turned into text here.
 */
#include "l10n/texts_reports.h"

// Defaulted here rather than in the header. When ReportTexts is a base of a larger class, the most
// derived class constructs the virtual TextArea base, and this constructor leaves it alone.
ReportTexts::ReportTexts() = default;

// The arguments are the class, the method name, then Polish, Russian and Ukrainian in that order.
// The translations are all string literals, so two in the wrong order would still compile and show
// up only on screen. The method name must match a declaration in the header. The gross and net
// notes below both state the same period rule, closing date first and creation date when there is
// none. A change to that rule therefore means editing six sentences.
ZELBRIN_TEXT(ReportTexts, reportsTitle, "Raporty", "Отчёты", "Звіти")
ZELBRIN_TEXT(ReportTexts, reportsPanelTitle, "Zarobek", "Заработок", "Заробіток")
ZELBRIN_TEXT(ReportTexts, reportsPeriodCaption, "Okres", "Период", "Період")
ZELBRIN_TEXT(ReportTexts, reportsThisMonth, "Ten miesiąc", "Этот месяц", "Цей місяць")
ZELBRIN_TEXT(ReportTexts, reportsLastMonth, "Poprzedni miesiąc", "Прошлый месяц", "Минулий місяць")
ZELBRIN_TEXT(ReportTexts, reportsThisYear, "Ten rok", "Этот год", "Цей рік")
ZELBRIN_TEXT(ReportTexts, reportsPickDates, "Wybierz daty", "Выбрать даты", "Вибрати дати")
ZELBRIN_TEXT(ReportTexts, reportsGroupingCaption, "Grupowanie", "Группировка", "Групування")
ZELBRIN_TEXT(ReportTexts, reportsGroupOrder, "Zamówienie", "Заказ", "Замовлення")
ZELBRIN_TEXT(ReportTexts, reportsGroupDay, "Dzień", "День", "День")
ZELBRIN_TEXT(ReportTexts, reportsGroupWeek, "Tydzień", "Неделя", "Тиждень")
ZELBRIN_TEXT(ReportTexts, reportsGroupMonth, "Miesiąc", "Месяц", "Місяць")
ZELBRIN_TEXT(ReportTexts, reportsOrdersCaption, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(ReportTexts, reportsAllOrders, "Wszystkie zamówienia", "Все заказы", "Усі замовлення")
ZELBRIN_TEXT(ReportTexts, reportsClosedOnly, "Tylko zamknięte", "Только закрытые", "Лише закриті")
ZELBRIN_TEXT(ReportTexts, reportsStatusCaption, "Status", "Статус", "Статус")

ZELBRIN_TEXT(ReportTexts, reportsNoStatus, "Wybierz co najmniej jeden status.", "Выберите хотя бы один статус.",
    "Виберіть хоча б один статус.")
ZELBRIN_TEXT(ReportTexts, reportsLoadFailed, "Nie udało się wczytać raportu.", "Не удалось загрузить отчёт.",
    "Не вдалося завантажити звіт.")
ZELBRIN_TEXT(ReportTexts, reportsRetry, "Spróbuj ponownie", "Повторить", "Повторити")
ZELBRIN_TEXT(ReportTexts, reportsNoOrders, "Brak zamówień w wybranym okresie.", "В выбранном периоде нет заказов.",
    "У вибраному періоді немає замовлень.")
ZELBRIN_TEXT(ReportTexts, reportsNoteGross,
    "Kwoty z VAT (brutto). Zamówienie trafia do okresu według daty zamknięcia, a bez niej według daty utworzenia.",
    "Суммы с НДС (брутто). Заказ попадает в период по дате закрытия, а без неё по дате создания.",
    "Суми з ПДВ (брутто). Замовлення потрапляє в період за датою закриття, а без неї за датою створення.")
ZELBRIN_TEXT(ReportTexts, reportsNoteNet,
    "Kwoty bez VAT (netto). Zamówienie trafia do okresu według daty zamknięcia, a bez niej według daty utworzenia.",
    "Суммы без НДС (нетто). Заказ попадает в период по дате закрытия, а без неё по дате создания.",
    "Суми без ПДВ (нетто). Замовлення потрапляє в період за датою закриття, а без неї за датою створення.")
ZELBRIN_TEXT_FORMS(ReportTexts, reportsMissingCost,
    "Pozycje bez ceny zakupu: {count}. Zarobek na częściach jest zawyżony.",
    "Позиций без цены закупки: {count}. Заработок на запчастях завышен.",
    "Позицій без ціни закупівлі: {count}. Заробіток на запчастинах завищено.")
QString ReportTexts::reportsMissingCost(qint64 count) const
{
    // The key must be spelled like {count} in each of the three templates. QString::number gives
    // plain digits without group separators, so 3 yields "Pozycje bez ceny zakupu: 3." followed by
    // the warning. The number stands after a colon, which lets one wording serve 1, 3 or 25 items
    // without a plural rule.
    return fill(reportsMissingCostForms, {{u"count", QString::number(count)}});
}

// Several labels here differ by one idea only: what the parts cost to buy, what the client pays
// for them, and what is earned on them. Keep that distinction in all three languages when
// rewording, or two rows of figures will seem to mean the same thing.
ZELBRIN_TEXT(ReportTexts, reportsRevenue, "Przychód", "Выручка", "Виручка")
ZELBRIN_TEXT(ReportTexts, reportsPartsPurchase, "Części — zakup", "Стоимость запчастей закупка",
    "Вартість запчастин закупівля")
ZELBRIN_TEXT(ReportTexts, reportsEarnedTotal, "Zarobek razem", "Заработок всего", "Заробіток усього")
ZELBRIN_TEXT(ReportTexts, reportsOrderCount, "Liczba zamówień", "Количество заказов", "Кількість замовлень")
ZELBRIN_TEXT(ReportTexts, reportsAverageCheck, "Średni rachunek", "Средний чек", "Середній чек")
ZELBRIN_TEXT(ReportTexts, reportsWorkTotal, "Robocizna razem", "Стоимость работы всего", "Вартість робіт усього")
ZELBRIN_TEXT(ReportTexts, reportsPartsForClient, "Części dla klienta", "Стоимость запчастей для клиента",
    "Вартість запчастин для клієнта")
ZELBRIN_TEXT(ReportTexts, reportsWorkEarnings, "Zarobek na robociźnie", "Заработок на работе", "Заробіток на роботі")
ZELBRIN_TEXT(ReportTexts, reportsPartsEarnings, "Zarobek na częściach", "Заработок на запчастях",
    "Заробіток на запчастинах")
ZELBRIN_TEXT_FORMS(ReportTexts, reportsAmount, "{amount} zł", "{amount} zł", "{amount} zł")
QString ReportTexts::reportsAmount(const QString& amount) const
{
    // The currency sign is part of the template and is the same in each language, so the argument
    // must not carry it. "120,00" becomes "120,00 zł".
    return fill(reportsAmountForms, {{u"amount", amount}});
}

// Column headings are shorter than the summary labels. The count heading is a genitive plural,
// "Zamówień", which reads as "of orders" next to a number, unlike the full "Liczba zamówień"
// above.
ZELBRIN_TEXT(ReportTexts, reportsColumnCount, "Zamówień", "Заказов", "Замовлень")
ZELBRIN_TEXT(ReportTexts, reportsColumnWork, "Praca", "Работа", "Робота")
ZELBRIN_TEXT(ReportTexts, reportsColumnPartsSold, "Sprzedaż części", "Запчасти продажа", "Запчастини продаж")
ZELBRIN_TEXT(ReportTexts, reportsColumnPartsBought, "Zakup części", "Запчасти закупка", "Запчастини закупівля")
ZELBRIN_TEXT(ReportTexts, reportsColumnVat, "VAT", "НДС", "ПДВ")
ZELBRIN_TEXT(ReportTexts, reportsColumnEarned, "Zarobiono", "Заработано", "Зароблено")
// Same Polish as the summary's headline, other Russian and Ukrainian forms.
ZELBRIN_TEXT(ReportTexts, reportsCardEarned, "Zarobek razem", "Всего заработано", "Всього зароблено")
ZELBRIN_TEXT(ReportTexts, reportsTotalsLabel, "Razem", "Итого", "Разом")
ZELBRIN_TEXT_FORMS(ReportTexts, reportsOrderLine, "nr {number} · {client}", "№ {number} · {client}",
    "№ {number} · {client}")
QString ReportTexts::reportsOrderLine(qint64 number, const QString& client) const
{
    // Order 12 for client "Auto" gives "nr 12 · Auto" in Polish and "№ 12 · Auto" in the other
    // two. The separator belongs to the template and there is no branch for an empty client, so
    // the caller decides what stands in for a missing name.
    return fill(reportsOrderLineForms, {{u"number", QString::number(number)}, {u"client", client}});
}
ZELBRIN_TEXT_FORMS(ReportTexts, reportsVehicleLine, "{vehicle} · {plate}", "{vehicle} · {plate}", "{vehicle} · {plate}")
QString ReportTexts::reportsVehicleLine(const QString& vehicle, const QString& plate) const
{
    // Both values are strings, so the compiler cannot notice swapped arguments. The order is
    // vehicle first, then plate.
    return fill(reportsVehicleLineForms, {{u"vehicle", vehicle}, {u"plate", plate}});
}
ZELBRIN_TEXT_FORMS(ReportTexts, reportsDateRange, "{first} – {last}", "{first} – {last}", "{first} – {last}")
QString ReportTexts::reportsDateRange(const QString& first, const QString& last) const
{
    // Joins two ready-made date texts with a spaced en dash. Nothing here compares them, so the
    // caller must pass the earlier date first.
    return fill(reportsDateRangeForms, {{u"first", first}, {u"last", last}});
}

ZELBRIN_TEXT_FORMS(ReportTexts, reportsFromDate, "Od {date}", "С {date}", "З {date}")
QString ReportTexts::reportsFromDate(const QString& date) const
{
    // One end of the range on its own. The preposition differs by language, which is why it sits
    // in the template and is not added by the caller.
    return fill(reportsFromDateForms, {{u"date", date}});
}
ZELBRIN_TEXT_FORMS(ReportTexts, reportsToDate, "Do {date}", "По {date}", "По {date}")
QString ReportTexts::reportsToDate(const QString& date) const
{
    // The counterpart of reportsFromDate, with the same {date} key but its own set of templates.
    // "По" in Russian and Ukrainian reads as including the given day.
    return fill(reportsToDateForms, {{u"date", date}});
}
ZELBRIN_TEXT(ReportTexts, reportsCancel, "Anuluj", "Отмена", "Скасувати")
ZELBRIN_TEXT(ReportTexts, reportsApply, "Zastosuj", "Применить", "Застосувати")
