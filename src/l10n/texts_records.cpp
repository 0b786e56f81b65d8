/*
 * Supplies the wording for clients, vehicles, the links between them and service packages,
 * together with the buttons and failure messages these pages have in common. Each entry lists
 * Polish, Russian and Ukrainian in that order. Fixed texts need nothing more, texts with
 * placeholders go through fill in the method below them, and the one counted text goes through
 * plural, since its noun changes with the number. Values are inserted as the caller passes them,
 * so names, titles and amounts must be ready for display.
 */
#include "l10n/texts_records.h"

// Nothing to initialise here: the texts are constants, and the class adds no data to its base.
RecordTexts::RecordTexts() = default;

ZELBRIN_PLURAL_FORMS(RecordTexts, servicePackageItemCount,
    "{n} usługa|{n} usługi|{n} usług",
    "{n} услуга|{n} услуги|{n} услуг",
    "{n} послуга|{n} послуги|{n} послуг")
QString RecordTexts::servicePackageItemCount(qint64 count) const
{
    // The forms are split by bars and stand for one, few and many, so their order matters: 1 gives
    // "1 usługa", 3 gives "3 usługi" and 5 gives "5 usług". The languages don't group numbers
    // alike: Polish has "21 usług" where Russian has "21 услуга". A count therefore can't be
    // handled by fill with one fixed noun.
    return plural(servicePackageItemCountForms, count);
}

// These buttons and messages name no particular kind of record, so clients, vehicles and packages
// can share them. Rewording one changes it everywhere it is used. The text of recordAdd is also
// quoted inside linkRemoveMessage.
ZELBRIN_TEXT(RecordTexts, recordCancel, "Anuluj", "Отмена", "Скасувати")
ZELBRIN_TEXT(RecordTexts, recordSave, "Zapisz", "Сохранить", "Зберегти")
ZELBRIN_TEXT(RecordTexts, recordDelete, "Usuń", "Удалить", "Видалити")
ZELBRIN_TEXT(RecordTexts, recordAdd, "Dodaj", "Добавить", "Додати")
ZELBRIN_TEXT(RecordTexts, recordClose, "Zamknij", "Закрыть", "Закрити")
ZELBRIN_TEXT(RecordTexts, recordRetry, "Spróbuj ponownie", "Повторить", "Повторити")
ZELBRIN_TEXT(RecordTexts, recordSaveFailed,
    "Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie.",
    "Не удалось сохранить данные. Проверьте свободное место на диске и повторите попытку.",
    "Не вдалося зберегти дані. Перевірте вільне місце на диску та спробуйте ще раз.")
ZELBRIN_TEXT(RecordTexts, recordDeleteFailed, "Nie udało się usunąć. Spróbuj ponownie.",
    "Не удалось удалить. Повторите попытку.", "Не вдалося видалити. Спробуйте ще раз.")

ZELBRIN_TEXT(RecordTexts, clientsTitle, "Klienci", "Клиенты", "Клієнти")
ZELBRIN_TEXT(RecordTexts, clientNew, "Nowy klient", "Новый клиент", "Новий клієнт")
ZELBRIN_TEXT(RecordTexts, clientsEmpty, "Nie ma jeszcze klientów. Dodaj pierwszego.",
    "Клиентов пока нет. Добавьте первого.", "Клієнтів поки немає. Додайте першого.")
ZELBRIN_TEXT(RecordTexts, clientTitle, "Klient", "Клиент", "Клієнт")
ZELBRIN_TEXT(RecordTexts, clientName, "Imię i nazwisko", "Имя и фамилия", "Ім’я та прізвище")
ZELBRIN_TEXT(RecordTexts, clientPhone, "Numer telefonu", "Номер телефона", "Номер телефону")
ZELBRIN_TEXT(RecordTexts, clientOrdersHeading, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(RecordTexts, clientPhoneInvalid, "Wpisz poprawny numer telefonu.", "Введите правильный номер телефона.",
    "Введіть правильний номер телефону.")
ZELBRIN_TEXT_FORMS(RecordTexts, clientPhoneTaken, "Ten numer ma już klient: {name}.",
    "Этот номер уже есть у клиента: {name}.", "Цей номер уже є в клієнта: {name}.")
QString RecordTexts::clientPhoneTaken(const QString& name) const
{
    // Names the client who already has the number, so the user can tell whether it is the same
    // person. The name follows a colon and can stay in its basic form, without the case endings
    // these languages would otherwise need.
    return fill(clientPhoneTakenForms, {{u"name", name}});
}
ZELBRIN_TEXT_FORMS(RecordTexts, clientUseExisting, "Użyj: {name}", "Использовать: {name}", "Використати: {name}")
QString RecordTexts::clientUseExisting(const QString& name) const
{
    // Goes with the message above by offering the client found there in place of a duplicate. Pass
    // the same name to both.
    return fill(clientUseExistingForms, {{u"name", name}});
}
// Explains a refusal, not a failure: a client with orders can't be deleted, and trying again won't
// help. Other errors while deleting have recordDeleteFailed.
ZELBRIN_TEXT(RecordTexts, clientInUse, "Nie można usunąć klienta, który ma zamówienia.",
    "Нельзя удалить клиента, у которого есть заказы.", "Не можна видалити клієнта, який має замовлення.")
ZELBRIN_TEXT(RecordTexts, clientOrders, "Zamówienia klienta", "Заказы клиента", "Замовлення клієнта")
ZELBRIN_TEXT_FORMS(RecordTexts, clientDeleteQuestion, "Usunąć klienta {name}?", "Удалить клиента {name}?",
    "Видалити клієнта {name}?")
QString RecordTexts::clientDeleteQuestion(const QString& name) const
{
    // Asked before deletion, so it must name the client who is really going to be removed. An
    // empty name would leave a gap before the question mark.
    return fill(clientDeleteQuestionForms, {{u"name", name}});
}
// The vehicle labels below come in two sets. Those marked as optional are meant for input fields,
// while the plain ones suit places that only show the value. Brand, model and plate have no
// optional variant.
ZELBRIN_TEXT(RecordTexts, clientPickerTitle, "Wybierz klienta", "Выберите клиента", "Виберіть клієнта")

ZELBRIN_TEXT(RecordTexts, vehiclesTitle, "Samochody", "Машины", "Автомобілі")
ZELBRIN_TEXT(RecordTexts, vehicleNew, "Nowy samochód", "Новая машина", "Новий автомобіль")
ZELBRIN_TEXT(RecordTexts, vehiclesEmpty, "Nie ma jeszcze samochodów. Dodaj pierwszy.",
    "Машин пока нет. Добавьте первую.", "Автомобілів поки немає. Додайте перший.")
ZELBRIN_TEXT(RecordTexts, vehicleTitle, "Samochód", "Машина", "Автомобіль")
ZELBRIN_TEXT(RecordTexts, vehicleBrand, "Marka", "Марка", "Марка")
ZELBRIN_TEXT(RecordTexts, vehicleModel, "Model", "Модель", "Модель")
ZELBRIN_TEXT(RecordTexts, vehiclePlate, "Numer rejestracyjny", "Регистрационный номер", "Реєстраційний номер")
ZELBRIN_TEXT(RecordTexts, vehicleVin, "VIN", "VIN", "VIN")
ZELBRIN_TEXT(RecordTexts, vehicleYear, "Rok produkcji", "Год выпуска", "Рік випуску")
ZELBRIN_TEXT(RecordTexts, vehicleEngine, "Silnik", "Двигатель", "Двигун")
ZELBRIN_TEXT(RecordTexts, vehicleEnginePower, "Moc silnika", "Мощность двигателя", "Потужність двигуна")
ZELBRIN_TEXT(RecordTexts, vehicleVinOptional, "VIN (opcjonalnie)", "VIN (необязательно)", "VIN (необов’язково)")
ZELBRIN_TEXT(RecordTexts, vehicleYearOptional, "Rok produkcji (opcjonalnie)", "Год выпуска (необязательно)",
    "Рік випуску (необов’язково)")
ZELBRIN_TEXT(RecordTexts, vehicleEngineOptional, "Silnik (opcjonalnie)", "Двигатель (необязательно)",
    "Двигун (необов’язково)")
ZELBRIN_TEXT(RecordTexts, vehicleEnginePowerOptional, "Moc silnika (opcjonalnie)",
    "Мощность двигателя (необязательно)", "Потужність двигуна (необов’язково)")
ZELBRIN_TEXT_FORMS(RecordTexts, vehicleYearInvalid, "Wpisz rok od {min} do {max}.", "Введите год от {min} до {max}.",
    "Введіть рік від {min} до {max}.")
QString RecordTexts::vehicleYearInvalid(int min, int max) const
{
    // The limits come from the caller, so the message stays right when the accepted range moves,
    // provided the check uses the same two values. With 1950 and 2030 it reads "Wpisz rok od 1950
    // do 2030."
    return fill(vehicleYearInvalidForms, {{u"min", QString::number(min)}, {u"max", QString::number(max)}});
}
// A vehicle can clash with another by plate or by VIN, and each case has its own message so that
// the user knows which field to correct.
ZELBRIN_TEXT_FORMS(RecordTexts, vehiclePlateTaken, "Ten numer ma już samochód: {title}.",
    "Этот номер уже есть у машины: {title}.", "Цей номер уже є в автомобіля: {title}.")
QString RecordTexts::vehiclePlateTaken(const QString& title) const
{
    // The title describes the other vehicle, the one that already has this plate, not the one
    // being edited.
    return fill(vehiclePlateTakenForms, {{u"title", title}});
}
ZELBRIN_TEXT_FORMS(RecordTexts, vehicleVinTaken, "Ten VIN ma już samochód: {title}.",
    "Этот VIN уже есть у машины: {title}.", "Цей VIN уже є в автомобіля: {title}.")
QString RecordTexts::vehicleVinTaken(const QString& title) const
{
    // Same pattern as for the plate, again with the title of the vehicle already stored.
    return fill(vehicleVinTakenForms, {{u"title", title}});
}
ZELBRIN_TEXT_FORMS(RecordTexts, vehicleUseExisting, "Użyj: {title}", "Использовать: {title}", "Використати: {title}")
QString RecordTexts::vehicleUseExisting(const QString& title) const
{
    // Uses {title} where the client version has {name}, so the key has to differ too although the
    // texts look alike.
    return fill(vehicleUseExistingForms, {{u"title", title}});
}
// As with clients, existing orders block the deletion, and the user has to be told so instead of
// being asked to retry.
ZELBRIN_TEXT(RecordTexts, vehicleInUse, "Nie można usunąć samochodu, który ma zamówienia.",
    "Нельзя удалить машину, у которой есть заказы.", "Не можна видалити автомобіль, який має замовлення.")
ZELBRIN_TEXT(RecordTexts, vehicleOrders, "Zamówienia samochodu", "Заказы автомобиля", "Замовлення автомобіля")
ZELBRIN_TEXT_FORMS(RecordTexts, vehicleDeleteQuestion, "Usunąć samochód {title} ({plate})?",
    "Удалить машину {title} ({plate})?", "Видалити автомобіль {title} ({plate})?")
QString RecordTexts::vehicleDeleteQuestion(const QString& title, const QString& plate) const
{
    // The plate is added because two cars may share a title: "Opel Astra" and "AB 123" give
    // "Usunąć samochód Opel Astra (AB 123)?". Both parameters are strings, so keep the title
    // first.
    return fill(vehicleDeleteQuestionForms, {{u"title", title}, {u"plate", plate}});
}
// The link texts below work from both sides: a client lists its vehicles and a vehicle its
// clients, each with a text for an empty list. Failing to load links has its own message, so it
// isn't mistaken for having none.
ZELBRIN_TEXT(RecordTexts, vehiclePickerTitle, "Wybierz samochód", "Выберите машину", "Виберіть автомобіль")

ZELBRIN_TEXT(RecordTexts, clientVehicles, "Samochody klienta", "Машины клиента", "Автомобілі клієнта")
ZELBRIN_TEXT(RecordTexts, clientVehiclesEmpty, "Brak powiązanych samochodów.", "Связанных машин нет.",
    "Пов’язаних автомобілів немає.")
ZELBRIN_TEXT(RecordTexts, vehicleClients, "Klienci samochodu", "Клиенты машины", "Клієнти автомобіля")
ZELBRIN_TEXT(RecordTexts, vehicleClientsEmpty, "Brak powiązanych klientów.", "Связанных клиентов нет.",
    "Пов’язаних клієнтів немає.")
ZELBRIN_TEXT(RecordTexts, linksLoadFailed, "Nie udało się wczytać powiązań.", "Не удалось загрузить связи.",
    "Не вдалося завантажити зв’язки.")
ZELBRIN_TEXT(RecordTexts, linkRemove, "Usuń powiązanie", "Убрать связь", "Прибрати зв’язок")
ZELBRIN_TEXT(RecordTexts, linkSaveFailed, "Nie udało się zapisać powiązania. Spróbuj ponownie.",
    "Не удалось сохранить связь. Повторите попытку.", "Не вдалося зберегти зв’язок. Спробуйте ще раз.")
ZELBRIN_TEXT(RecordTexts, linkRemoveTitle, "Usunąć powiązanie?", "Убрать связь?", "Прибрати зв’язок?")
ZELBRIN_TEXT_FORMS(RecordTexts, linkRemoveMessage,
    "Powiązanie z pozycją {label} zostanie usunięte. Same zapisy i zamówienia pozostaną, a powiązanie można "
    "przywrócić przyciskiem „Dodaj”.",
    "Связь с записью {label} будет убрана. Сами записи и заказы останутся, а связь можно вернуть кнопкой "
    "«Добавить».",
    "Зв’язок із записом {label} буде прибрано. Самі записи й замовлення залишаться, а зв’язок можна повернути "
    "кнопкою «Додати».")
QString RecordTexts::linkRemoveMessage(const QString& label) const
{
    // The label is the record at the other end of the link. The message assures the user that only
    // the link goes, and that the records and orders stay. It quotes the "Dodaj" button in each
    // language, so keep it in step with recordAdd. Each long translation is made of adjacent
    // literals joined by the compiler: the space at the end of a piece separates the words, and a
    // comma there would start another language.
    return fill(linkRemoveMessageForms, {{u"label", label}});
}

// The text for an empty list also explains what a package is, as this may be the first place a
// user meets the idea. Its pieces are joined in the same way as in the message above.
ZELBRIN_TEXT(RecordTexts, packagesTitle, "Pakiety usług", "Пакеты услуг", "Пакети послуг")
ZELBRIN_TEXT(RecordTexts, packageNew, "Nowy pakiet", "Новый пакет", "Новий пакет")
ZELBRIN_TEXT(RecordTexts, packageEdit, "Edytuj pakiet", "Изменить пакет", "Змінити пакет")
ZELBRIN_TEXT(RecordTexts, packageAdd, "Dodaj pakiet", "Добавить пакет", "Додати пакет")
ZELBRIN_TEXT(RecordTexts, packagesEmpty,
    "Pakietów jeszcze nie ma. Pakiet to zestaw usług wykonywanych często razem, na przykład „Przegląd "
    "okresowy”. W zamówieniu dodasz go jednym przyciskiem, zamiast wpisywać każdą usługę osobno.",
    "Пакетов пока нет. Пакет — это набор услуг, которые часто выполняются вместе, например «Плановое ТО». В "
    "заказ он добавляется одной кнопкой, без ввода каждой услуги по отдельности.",
    "Пакетів поки немає. Пакет — це набір послуг, які часто виконуються разом, наприклад «Планове ТО». До "
    "замовлення його додають однією кнопкою, без введення кожної послуги окремо.")
ZELBRIN_TEXT(RecordTexts, packageItemTitle, "Nazwa usługi", "Название услуги", "Назва послуги")
ZELBRIN_TEXT(RecordTexts, packageItemWorkGross, "Robocizna brutto", "Работа брутто", "Робота брутто")
ZELBRIN_TEXT_FORMS(RecordTexts, packageAmount, "{total} zł", "{total} zł", "{total} zł")
QString RecordTexts::packageAmount(const QString& total) const
{
    // The currency is part of this text, so "120,50" gives "120,50 zł". Adding orderCurrencySuffix
    // as well would print it twice.
    return fill(packageAmountForms, {{u"total", total}});
}
// The error for a wrong amount shows "120,50" as its example, so package prices have to accept a
// decimal comma just as order items do.
ZELBRIN_TEXT(RecordTexts, packageFormTitle, "Pakiet usług", "Пакет услуг", "Пакет послуг")
ZELBRIN_TEXT(RecordTexts, packageName, "Nazwa pakietu", "Название пакета", "Назва пакета")
ZELBRIN_TEXT(RecordTexts, packageNameTaken, "Pakiet o tej nazwie już istnieje.", "Пакет с таким названием уже есть.",
    "Пакет із такою назвою вже є.")
ZELBRIN_TEXT(RecordTexts, packageAmountInvalid, "Wpisz kwotę, np. 120,50.", "Введите сумму, например 120,50.",
    "Введіть суму, наприклад 120,50.")
ZELBRIN_TEXT(RecordTexts, packageItemRemove, "Usuń usługę", "Удалить услугу", "Видалити послугу")
ZELBRIN_TEXT(RecordTexts, packageItemAdd, "Dodaj usługę", "Добавить услугу", "Додати послугу")
ZELBRIN_TEXT_FORMS(RecordTexts, packageTotal, "Razem brutto: {sum} zł", "Итого брутто: {sum} zł",
    "Разом брутто: {sum} zł")
QString RecordTexts::packageTotal(const QString& sum) const
{
    // The sum must be gross and already formatted: "300,00" gives "Razem brutto: 300,00 zł".
    // Nothing is added up here.
    return fill(packageTotalForms, {{u"sum", sum}});
}
ZELBRIN_TEXT_FORMS(RecordTexts, packageDeleteQuestion, "Usunąć pakiet {name}? Zamówienia się nie zmienią.",
    "Удалить пакет {name}? Заказы не изменятся.", "Видалити пакет {name}? Замовлення не зміняться.")
QString RecordTexts::packageDeleteQuestion(const QString& name) const
{
    // The second sentence promises that deleting a package leaves orders unchanged. It holds only
    // as long as orders keep their own items and don't read them from the package.
    return fill(packageDeleteQuestionForms, {{u"name", name}});
}
// Title for choosing a package, matching the pickers for clients and vehicles.
ZELBRIN_TEXT(RecordTexts, packagePickerTitle, "Wybierz pakiet", "Выберите пакет", "Виберіть пакет")
