/*
 * Holds the wording of the orders page in Polish, Russian and Ukrainian, given in that order in
 * each entry. A plain entry is a complete getter, while an entry with a placeholder only supplies
 * a constant ending in Forms, which the hand-written method below it passes to fill.
 */
#include "l10n/texts_order_list.h"

OrderListTexts::OrderListTexts() = default;

ZELBRIN_TEXT(OrderListTexts, ordersPageTitle, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(OrderListTexts, ordersServicePackages, "Pakiety usług", "Пакеты услуг", "Пакети послуг")
ZELBRIN_TEXT(OrderListTexts, ordersNewOrder, "Nowe zamówienie", "Новый заказ", "Нове замовлення")
ZELBRIN_TEXT_FORMS(OrderListTexts, ordersOfClientChip, "Klient: {name}", "Клиент: {name}", "Клієнт: {name}")
QString OrderListTexts::ordersOfClientChip(const QString& name) const
{
    // The key has to equal the placeholder without its braces. A client "ABC" gives the Polish
    // chip "Klient: ABC".
    return fill(ordersOfClientChipForms, {{u"name", name}});
}
ZELBRIN_TEXT_FORMS(OrderListTexts, ordersOfVehicleChip, "Samochód: {name}", "Машина: {name}", "Автомобіль: {name}")
QString OrderListTexts::ordersOfVehicleChip(const QString& name) const
{
    return fill(ordersOfVehicleChipForms, {{u"name", name}});
}
// The filters below are plural, so they can't borrow the state labels of one order: Russian has
// "Открытые" here but "Открыт" there.
ZELBRIN_TEXT(OrderListTexts, ordersShowAll, "Pokaż wszystkie zamówienia", "Показать все заказы",
    "Показати всі замовлення")
ZELBRIN_TEXT(OrderListTexts, ordersEmpty,
    "Nie ma jeszcze zamówień. Utwórz pierwsze.",
    "Заказов пока нет. Создайте первый.",
    "Замовлень поки немає. Створіть перше.")
ZELBRIN_TEXT(OrderListTexts, ordersEmptyForRecord, "Brak zamówień.", "Заказов пока нет.", "Замовлень поки немає.")
ZELBRIN_TEXT(OrderListTexts, ordersFilterAll, "Wszystkie", "Все", "Усі")
ZELBRIN_TEXT(OrderListTexts, ordersFilterActive, "Aktywne", "Активные", "Активні")
ZELBRIN_TEXT(OrderListTexts, ordersFilterOpen, "Otwarte", "Открытые", "Відкриті")
ZELBRIN_TEXT(OrderListTexts, ordersFilterClosed, "Zamknięte", "Закрытые", "Закриті")
