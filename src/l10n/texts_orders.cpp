/*
 * Supplies the wording for a single order wherever it appears: its status and row in a list, the
 * editor with its messages and totals, and the document made from it. Each entry gives Polish,
 * Russian and Ukrainian texts in that order, so a swapped pair would show under the wrong
 * language. Texts without placeholders are finished by the macro alone. The others leave a Forms
 * constant for the method below them, which turns numbers into digits, pairs them with placeholder
 * names and lets fill build the sentence.
 */
#include "l10n/texts_orders.h"

// Defaulted here and not in the header, so the class has a single compiled constructor. There are
// no members of its own to set up.
OrderTexts::OrderTexts() = default;

// These labels describe one order, so they agree with the word for order in each language: "Готов"
// is masculine like "заказ", "Gotowe" neuter like "zamówienie". Changing the noun means changing
// these endings too. The status column has two headings, "Status" for the full set of statuses and
// "Stan" for the plain open or closed state.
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
    // The number sign is part of the text because it differs by language: 27 becomes "nr 27" in
    // Polish and "№ 27" in Russian and Ukrainian. Callers pass the bare number.
    return fill(orderRowNumberForms, {{u"number", QString::number(number)}});
}
// The print page uses this text for its button as well, so a new wording has to fit both places.
ZELBRIN_TEXT(OrderTexts, orderPrint, "Drukuj", "Печать", "Друк")


ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentTitle, "Zamówienie nr {number}", "Заказ № {number}", "Замовлення № {number}")
QString OrderTexts::orderDocumentTitle(qint64 number) const
{
    // Worded like orderTitle but kept as an entry of its own, so the heading of the document and
    // that of the editor can change separately. Number 27 gives "Zamówienie nr 27".
    return fill(orderDocumentTitleForms, {{u"number", QString::number(number)}});
}
// The document has its own vehicle labels, and some are shorter than those on the vehicle pages:
// "Numer rejestr." here stands against "Numer rejestracyjny" there. A longer text takes more room
// on the page.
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
    // QString::number writes plain digits without grouping, so 125000 gives "125000 km". The unit
    // belongs to the text and must not be added by the caller.
    return fill(orderDocumentMileageValueForms, {{u"mileage", QString::number(mileage)}});
}
// The headings for work and parts prices both say gross, so the amounts under them have to include
// VAT. Net and gross have separate headings of their own.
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
    // Both values are whole percents, and the sign is already in the text: 10 and 5 give "Po
    // rabacie: praca 10%, części 5%". The parameters share one type, so swapped arguments compile
    // and exchange the two discounts without any warning.
    return fill(orderDocumentBothDiscountsForms,
        {{u"work", QString::number(workPercent)}, {u"parts", QString::number(partsPercent)}});
}
// The next two texts serve an order with a discount on one side only, where the combined sentence
// would also have to mention a 0% discount. Choosing among the three is up to the caller, as none
// of them tests its value for zero.
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentWorkDiscount, "Po rabacie {work}% na pracę",
    "Со скидкой {work}% на работу", "Зі знижкою {work}% на роботу")
QString OrderTexts::orderDocumentWorkDiscount(qint64 workPercent) const
{
    // Pass 10 for ten percent, not a fraction: the result is "Po rabacie 10% na pracę".
    return fill(orderDocumentWorkDiscountForms, {{u"work", QString::number(workPercent)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentPartsDiscount, "Po rabacie {parts}% na części",
    "Со скидкой {parts}% на запчасти", "Зі знижкою {parts}% на запчастини")
QString OrderTexts::orderDocumentPartsDiscount(qint64 partsPercent) const
{
    // The placeholder is {parts} here and {work} in the method above, so the key can't be copied
    // from one to the other.
    return fill(orderDocumentPartsDiscountForms, {{u"parts", QString::number(partsPercent)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderDocumentPageCounter, "{page} / {pages}", "{page} / {pages}", "{page} / {pages}")
QString OrderTexts::orderDocumentPageCounter(int page, int pages) const
{
    // The values are printed as given, with no shift from a zero-based index and no check that
    // page is within pages. The first of three pages therefore needs 1 and 3, which give "1 / 3".
    return fill(orderDocumentPageCounterForms,
        {{u"page", QString::number(page)}, {u"pages", QString::number(pages)}});
}

// Several of these messages tell the user what to do next and so depend on other parts of the
// editor. The locked message for hidden statuses quotes the label of orderReopen, "Przywróć do
// pracy", and the two must be changed together in all three languages. The conflict message covers
// a new client and a new vehicle alike, so it doesn't say which of them clashed.
ZELBRIN_TEXT(OrderTexts, orderEditorPageTitle, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(OrderTexts, orderLoadFailed, "Nie udało się wczytać zamówienia.", "Не удалось загрузить заказ.", "Не вдалося завантажити замовлення.")
ZELBRIN_TEXT(OrderTexts, orderRetry, "Spróbuj ponownie", "Повторить", "Повторити")
ZELBRIN_TEXT(OrderTexts, orderSaved, "Zamówienie zapisane.", "Заказ сохранён.", "Замовлення збережено.")
ZELBRIN_TEXT(OrderTexts, orderFixFields, "Popraw zaznaczone pola.", "Исправьте отмеченные поля.", "Виправте позначені поля.")
ZELBRIN_TEXT(OrderTexts, orderConflict, "Telefon lub numer nowego klienta albo samochodu jest już zajęty. Wybierz istniejący rekord.", "Телефон или номер нового клиента либо машины уже занят. Выберите существующую запись.", "Телефон або номер нового клієнта чи автомобіля вже зайнято. Виберіть наявний запис.")
ZELBRIN_TEXT(OrderTexts, orderStorageFailed, "Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie.", "Не удалось сохранить данные. Проверьте свободное место на диске и повторите попытку.", "Не вдалося зберегти дані. Перевірте вільне місце на диску та спробуйте ще раз.")
ZELBRIN_TEXT(OrderTexts, orderLockedWithStatuses, "Zamówienie jest w archiwum. Aby je edytować, zmień status.", "Заказ в архиве. Чтобы изменить его, смените статус.", "Замовлення в архіві. Щоб змінити його, змініть статус.")
ZELBRIN_TEXT(OrderTexts, orderLockedWithoutStatuses, "Zamówienie jest zamknięte. Aby je edytować, naciśnij „Przywróć do pracy”.", "Заказ закрыт. Чтобы изменить его, нажмите «Вернуть в работу».", "Замовлення закрите. Щоб змінити його, натисніть «Повернути в роботу».")
ZELBRIN_TEXT_FORMS(OrderTexts, orderClosedTitle, "Zamówienie nr {number} zamknięte", "Заказ № {number} закрыт", "Замовлення № {number} закрите")
QString OrderTexts::orderClosedTitle(qint64 number) const
{
    // Reports a finished action, unlike orderTitle, which only names the order: 27 gives
    // "Zamówienie nr 27 zamknięte".
    return fill(orderClosedTitleForms, {{u"number", QString::number(number)}});
}
// This is the longer explanation to go with the title above. It promises that the order is now in
// the archive and counted in the reports, so it fits only after the closing has succeeded.
ZELBRIN_TEXT(OrderTexts, orderClosedMessage, "Zamówienie przeniesiono do archiwum i uwzględniono w raportach.", "Заказ перенесён в архив и учтён в отчётах.", "Замовлення перенесено в архів і враховано у звітах.")
ZELBRIN_TEXT(OrderTexts, orderToList, "Do listy zamówień", "К списку заказов", "До списку замовлень")
ZELBRIN_TEXT(OrderTexts, orderReopened, "Zamówienie przywrócone do pracy.", "Заказ возвращён в работу.", "Замовлення повернуто в роботу.")
ZELBRIN_TEXT_FORMS(OrderTexts, orderDeleteQuestion, "Usunąć zamówienie nr {number}?", "Удалить заказ № {number}?", "Видалити замовлення № {number}?")
QString OrderTexts::orderDeleteQuestion(qint64 number) const
{
    // Naming the number lets the user see which order is about to go: 27 gives "Usunąć zamówienie
    // nr 27?".
    return fill(orderDeleteQuestionForms, {{u"number", QString::number(number)}});
}
// The text for a new record says that it is saved together with the order. It therefore suits a
// client or vehicle that has been entered but not yet stored.
ZELBRIN_TEXT(OrderTexts, orderDeleteFailed, "Nie udało się usunąć. Spróbuj ponownie.", "Не удалось удалить. Повторите попытку.", "Не вдалося видалити. Спробуйте ще раз.")
ZELBRIN_TEXT(OrderTexts, orderNotChosen, "Nie wybrano", "Не выбрано", "Не вибрано")
ZELBRIN_TEXT(OrderTexts, orderNewRecord, "Nowy: zostanie zapisany razem z zamówieniem.", "Новая запись: сохранится вместе с заказом.", "Новий запис: збережеться разом із замовленням.")
ZELBRIN_TEXT(OrderTexts, orderChooseClient, "Wybierz klienta.", "Выберите клиента.", "Виберіть клієнта.")
ZELBRIN_TEXT(OrderTexts, orderChooseVehicle, "Wybierz samochód.", "Выберите машину.", "Виберіть автомобіль.")
ZELBRIN_TEXT(OrderTexts, orderRecordDetails, "Szczegóły", "Подробнее", "Детальніше")
ZELBRIN_TEXT(OrderTexts, orderPick, "Wybierz", "Выбрать", "Вибрати")
ZELBRIN_TEXT(OrderTexts, orderChange, "Zmień", "Изменить", "Змінити")
ZELBRIN_TEXT_FORMS(OrderTexts, orderVin, "VIN {vin}", "VIN {vin}", "VIN {vin}")
QString OrderTexts::orderVin(const QString& vin) const
{
    // The VIN is inserted as passed, and an empty one would leave the bare label. Callers with no
    // VIN should not ask for this text.
    return fill(orderVinForms, {{u"vin", vin}});
}
// The label calls the mileage optional, so the error is meant for input that isn't a number, not
// for an empty field. The two basis texts name the ways of entering amounts: with VAT (gross) or
// without it (net).
ZELBRIN_TEXT(OrderTexts, orderMileageLabel, "Przebieg, km (opcjonalnie)", "Пробег, км (необязательно)", "Пробіг, км (необов’язково)")
ZELBRIN_TEXT(OrderTexts, orderMileageError, "Wpisz liczbę kilometrów.", "Введите число километров.", "Введіть кількість кілометрів.")
ZELBRIN_TEXT(OrderTexts, orderCalculation, "Kalkulacja", "Калькуляция", "Калькуляція")
ZELBRIN_TEXT(OrderTexts, orderAmountBasis, "Wpisywanie kwot", "Ввод сумм", "Введення сум")
ZELBRIN_TEXT(OrderTexts, orderBasisGross, "Z VAT (brutto)", "С НДС (брутто)", "З ПДВ (брутто)")
ZELBRIN_TEXT(OrderTexts, orderBasisNet, "Bez VAT (netto)", "Без НДС (нетто)", "Без ПДВ (нетто)")
ZELBRIN_TEXT(OrderTexts, orderDetailsSwitch, "Szczegóły", "Детали", "Деталі")
ZELBRIN_TEXT(OrderTexts, orderAddItem, "Dodaj pozycję", "Добавить позицию", "Додати позицію")
ZELBRIN_TEXT(OrderTexts, orderAddPackage, "Dodaj pakiet", "Добавить пакет", "Додати пакет")
ZELBRIN_TEXT_FORMS(OrderTexts, orderRemoveItemTitled, "Usunąć pozycję „{title}”?", "Удалить позицию «{title}»?", "Видалити позицію «{title}»?")
QString OrderTexts::orderRemoveItemTitled(const QString& title) const
{
    // The quotation marks are part of each translation, „…” in Polish and «…» in the other two, so
    // the title must come without its own.
    return fill(orderRemoveItemTitledForms, {{u"title", title}});
}
// Use this for an item whose title is still empty, since the question above would then show a pair
// of empty quotation marks. The hint for the note also makes a promise: the note stays in the
// workshop and must not be printed on the document.
ZELBRIN_TEXT(OrderTexts, orderRemoveItemUntitled, "Usunąć tę pozycję?", "Удалить эту позицию?", "Видалити цю позицію?")
ZELBRIN_TEXT(OrderTexts, orderNote, "Uwaga do zamówienia", "Примечание к заказу", "Примітка до замовлення")
ZELBRIN_TEXT(OrderTexts, orderNoteHint, "Tylko dla warsztatu, nie trafia do dokumentu.", "Только для СТО, в документ не попадает.", "Лише для СТО, у документ не потрапляє.")
ZELBRIN_TEXT(OrderTexts, orderItemTitle, "Praca", "Работа", "Робота")
ZELBRIN_TEXT(OrderTexts, orderItemWorkNet, "Praca netto", "Работа нетто", "Робота нетто")
ZELBRIN_TEXT(OrderTexts, orderItemWorkGross, "Praca brutto", "Работа брутто", "Робота брутто")
ZELBRIN_TEXT(OrderTexts, orderItemPartNet, "Części netto", "Запчасти нетто", "Запчастини нетто")
ZELBRIN_TEXT(OrderTexts, orderItemPartGross, "Części brutto", "Запчасти брутто", "Запчастини брутто")
ZELBRIN_TEXT(OrderTexts, orderItemCostNet, "Zakup netto", "Закупка нетто", "Закупівля нетто")
ZELBRIN_TEXT(OrderTexts, orderItemCostGross, "Zakup brutto", "Закупка брутто", "Закупівля брутто")
ZELBRIN_TEXT(OrderTexts, orderItemNet, "Netto", "Нетто", "Нетто")
ZELBRIN_TEXT(OrderTexts, orderItemGross, "Brutto", "Брутто", "Брутто")
ZELBRIN_TEXT(OrderTexts, orderItemSum, "Suma", "Сумма", "Сума")
ZELBRIN_TEXT_FORMS(OrderTexts, orderItemCardGross, "Brutto: {amount}", "Брутто: {amount}", "Брутто: {amount}")
QString OrderTexts::orderItemCardGross(const QString& amount) const
{
    // The amount arrives as finished text and no currency is added here: "120,50" gives "Brutto:
    // 120,50". Rounding and the decimal comma are settled before the call.
    return fill(orderItemCardGrossForms, {{u"amount", amount}});
}
// The example in the amount error uses a decimal comma, so the input has to accept that form for
// the advice to work.
ZELBRIN_TEXT(OrderTexts, orderItemRemove, "Usuń pozycję", "Удалить позицию", "Видалити позицію")
ZELBRIN_TEXT(OrderTexts, orderItemAmountError, "Wpisz kwotę, np. 120,50.", "Введите сумму, например 120,50.", "Введіть суму, наприклад 120,50.")
ZELBRIN_TEXT(OrderTexts, orderNewTitle, "Nowe zamówienie", "Новый заказ", "Нове замовлення")
ZELBRIN_TEXT_FORMS(OrderTexts, orderTitle, "Zamówienie nr {number}", "Заказ № {number}", "Замовлення № {number}")
QString OrderTexts::orderTitle(qint64 number) const
{
    // For an order that already has a number; one without a number takes orderNewTitle. Here 27
    // gives "Zamówienie nr 27".
    return fill(orderTitleForms, {{u"number", QString::number(number)}});
}
ZELBRIN_TEXT_FORMS(OrderTexts, orderCreated, "Utworzone {date}", "Создан {date}", "Створено {date}")
QString OrderTexts::orderCreated(const QString& date) const
{
    // The date comes in already formatted, so its layout is the caller's choice and doesn't follow
    // from the language of the text.
    return fill(orderCreatedForms, {{u"date", date}});
}
// The finish hint ends in a colon and the three hints after it start in lower case without a full
// stop, because they continue that sentence. The currency suffix begins with a space so that it
// can be joined straight to an amount: "120,50" becomes "120,50 zł".
ZELBRIN_TEXT(OrderTexts, orderSave, "Zapisz", "Сохранить", "Зберегти")
ZELBRIN_TEXT(OrderTexts, orderFinish, "Zakończ zamówienie", "Закончить заказ", "Завершити замовлення")
ZELBRIN_TEXT(OrderTexts, orderReopen, "Przywróć do pracy", "Вернуть в работу", "Повернути в роботу")
ZELBRIN_TEXT(OrderTexts, orderDelete, "Usuń", "Удалить", "Видалити")
ZELBRIN_TEXT(OrderTexts, orderPreferenceFailed, "Nie udało się zapisać ustawienia. Po ponownym uruchomieniu wybór może zostać utracony.", "Не удалось сохранить настройку. После перезапуска выбор может быть потерян.", "Не вдалося зберегти налаштування. Після перезапуску вибір може бути втрачено.")
ZELBRIN_TEXT(OrderTexts, orderFinishHint, "Aby zakończyć zlecenie:", "Чтобы закончить заказ:", "Щоб завершити замовлення:")
ZELBRIN_TEXT(OrderTexts, orderHintVehicle, "wybierz samochód", "выберите машину", "виберіть автомобіль")
ZELBRIN_TEXT(OrderTexts, orderHintClient, "wybierz klienta", "выберите клиента", "виберіть клієнта")
ZELBRIN_TEXT(OrderTexts, orderHintItem, "dodaj co najmniej jedną pozycję", "добавьте хотя бы одну работу", "додайте хоча б одну роботу")
ZELBRIN_TEXT(OrderTexts, orderWorkAfterDiscount, "Praca po rabacie", "Работа со скидкой", "Робота зі знижкою")
ZELBRIN_TEXT(OrderTexts, orderPartsAfterDiscount, "Części po rabacie", "Запчасти со скидкой", "Запчастини зі знижкою")
ZELBRIN_TEXT(OrderTexts, orderTotalNet, "Razem netto", "Итого нетто", "Разом нетто")
ZELBRIN_TEXT(OrderTexts, orderPartsEarnings, "Zarobek na częściach", "Заработано на запчастях", "Зароблено на запчастинах")
ZELBRIN_TEXT(OrderTexts, orderTotalGross, "Razem brutto", "Итого брутто", "Разом брутто")
ZELBRIN_TEXT(OrderTexts, orderCurrencySuffix, " zł", " zł", " zł")
