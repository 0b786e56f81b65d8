#include "l10n/texts_orders.h"

OrderTexts::OrderTexts() = default;

ZELBRIN_TEXT(OrderTexts, orderStatusWaiting, "Oczekuje", "Ожидает", "Очікує")
ZELBRIN_TEXT(OrderTexts, orderStatusInProgress, "W trakcie", "В работе", "В роботі")
ZELBRIN_TEXT(OrderTexts, orderStatusDone, "Gotowe", "Готов", "Готове")
ZELBRIN_TEXT(OrderTexts, orderStatusArchived, "W archiwum", "В архиве", "В архіві")
ZELBRIN_TEXT(OrderTexts, orderStateOpen, "Otwarte", "Открыт", "Відкрите")
ZELBRIN_TEXT(OrderTexts, orderStateClosed, "Zamknięte", "Закрыт", "Закрите")
ZELBRIN_TEXT(OrderTexts, orderStatusColumnShown, "Status", "Статус", "Статус")
ZELBRIN_TEXT(OrderTexts, orderStatusColumnHidden, "Stan", "Состояние", "Стан")
ZELBRIN_TEXT(OrderTexts, orderNumberColumn, "Numer", "Номер", "Номер")
ZELBRIN_TEXT(OrderTexts, orderPlateColumn, "Samochód", "Машина", "Автомобіль")
ZELBRIN_TEXT(OrderTexts, orderClientColumn, "Klient", "Клиент", "Клієнт")
ZELBRIN_TEXT(OrderTexts, orderDateColumn, "Data", "Дата", "Дата")
ZELBRIN_TEXT(OrderTexts, orderAmountColumn, "Brutto, zł", "Брутто, zł", "Брутто, zł")
ZELBRIN_TEXT_FORMS(OrderTexts, orderRowNumber, "nr {number}", "№ {number}", "№ {number}")
QString OrderTexts::orderRowNumber(qint64 number) const
{
    return fill(orderRowNumberForms, {{u"number", QString::number(number)}});
}
ZELBRIN_TEXT(OrderTexts, orderPrint, "Drukuj", "Печать", "Друк")


ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentTitle, "Zamówienie nr {number}", "Заказ № {number}", "Замовлення № {number}")
QString OrderTexts::orderDocumentTitle(qint64 number) const
{
    return fill(orderDocumentTitleForms, {{u"number", QString::number(number)}});
}
ZELBRIN_TEXT(OrderTexts, orderDocumentClient, "Klient", "Клиент", "Клієнт")
ZELBRIN_TEXT(OrderTexts, orderDocumentVehicle, "Samochód", "Машина", "Автомобіль")
ZELBRIN_TEXT(OrderTexts, orderDocumentBrandModel, "Marka i model", "Марка и модель", "Марка і модель")
ZELBRIN_TEXT(OrderTexts, orderDocumentPlate, "Numer rejestr.", "Рег. номер", "Реєстр. номер")
ZELBRIN_TEXT(OrderTexts, orderDocumentVin, "VIN", "VIN", "VIN")
ZELBRIN_TEXT(OrderTexts, orderDocumentYear, "Rok produkcji", "Год выпуска", "Рік випуску")
ZELBRIN_TEXT(OrderTexts, orderDocumentEngine, "Silnik", "Двигатель", "Двигун")
ZELBRIN_TEXT(OrderTexts, orderDocumentEnginePower, "Moc silnika", "Мощность", "Потужність")
ZELBRIN_TEXT(OrderTexts, orderDocumentMileage, "Przebieg", "Пробег", "Пробіг")
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentMileageValue, "{mileage} km", "{mileage} km", "{mileage} km")
QString OrderTexts::orderDocumentMileageValue(qint64 mileage) const
{
    return fill(orderDocumentMileageValueForms, {{u"mileage", QString::number(mileage)}});
}
ZELBRIN_TEXT(OrderTexts, orderDocumentDate, "Data", "Дата", "Дата")
ZELBRIN_TEXT(OrderTexts, orderDocumentWorkColumn, "Praca", "Работа", "Робота")
ZELBRIN_TEXT(OrderTexts, orderDocumentWorkPriceColumn, "Praca brutto", "Работа брутто", "Робота брутто")
ZELBRIN_TEXT(OrderTexts, orderDocumentPartPriceColumn, "Części brutto", "Запчасти брутто", "Запчастини брутто")
ZELBRIN_TEXT(OrderTexts, orderDocumentNetColumn, "Netto", "Нетто", "Нетто")
ZELBRIN_TEXT(OrderTexts, orderDocumentGrossColumn, "Brutto", "Брутто", "Брутто")
ZELBRIN_TEXT(OrderTexts, orderDocumentTotalRow, "Razem", "Итого", "Разом")
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentBothDiscounts, "Po rabacie: praca {work}%, części {parts}%",
    "Со скидкой: работа {work}%, запчасти {parts}%", "Зі знижкою: робота {work}%, запчастини {parts}%")
QString OrderTexts::orderDocumentBothDiscounts(qint64 workPercent, qint64 partsPercent) const
{
    return fill(orderDocumentBothDiscountsForms,
        {{u"work", QString::number(workPercent)}, {u"parts", QString::number(partsPercent)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentWorkDiscount, "Po rabacie {work}% na pracę",
    "Со скидкой {work}% на работу", "Зі знижкою {work}% на роботу")
QString OrderTexts::orderDocumentWorkDiscount(qint64 workPercent) const
{
    return fill(orderDocumentWorkDiscountForms, {{u"work", QString::number(workPercent)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentPartsDiscount, "Po rabacie {parts}% na części",
    "Со скидкой {parts}% на запчасти", "Зі знижкою {parts}% на запчастини")
QString OrderTexts::orderDocumentPartsDiscount(qint64 partsPercent) const
{
    return fill(orderDocumentPartsDiscountForms, {{u"parts", QString::number(partsPercent)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentPageCounter, "{page} / {pages}", "{page} / {pages}", "{page} / {pages}")
QString OrderTexts::orderDocumentPageCounter(int page, int pages) const
{
    return fill(orderDocumentPageCounterForms,
        {{u"page", QString::number(page)}, {u"pages", QString::number(pages)}});
}
