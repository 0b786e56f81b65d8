/*
 * Supplies the words of the guided tour in Polish, Russian and Ukrainian: area names, step titles,
 * step explanations and the labels of the card around them. A step's title and body are tied
 * together only by the shared end of their names, as in tourTitleOrdersNew and tourBodyOrdersNew;
 * nothing here stores the list of steps or their order. The one composed text is the progress
 * line, which takes an area name as an argument and puts it in front of the step count. All the
 * others are fixed sentences defined by one macro entry each.
 */
#include "l10n/texts_tour.h"

// Has no state of its own to set up. As TextArea is a virtual base, it is constructed by the most
// derived class before this constructor runs, and only once even if several text areas are
// combined in that class.
TourTexts::TourTexts() = default;

// The six area names come first, then the titles, then the bodies. An area's opening step has a
// body ending in Menu but no title of its own. The filter step has one title and two bodies:
// tourBodyOrdersFilter names the order states, tourBodyOrdersFilterWithoutStatuses speaks only of
// open, closed and all orders. Some bodies quote labels from the screen, such as the add-package,
// print and finish buttons. Those quotes are typed in, not taken from the texts of the buttons, so
// renaming a button in a language means changing its quote here too.
ZELBRIN_TEXT(TourTexts, tourSectionDashboard, "Pulpit", "Обзор", "Огляд")
ZELBRIN_TEXT(TourTexts, tourSectionOrders, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(TourTexts, tourSectionClients, "Klienci", "Клиенты", "Клієнти")
ZELBRIN_TEXT(TourTexts, tourSectionVehicles, "Samochody", "Машины", "Автомобілі")
ZELBRIN_TEXT(TourTexts, tourSectionReports, "Raporty", "Отчёты", "Звіти")
ZELBRIN_TEXT(TourTexts, tourSectionSettings, "Ustawienia", "Настройки", "Налаштування")

ZELBRIN_TEXT(TourTexts, tourTitleDashboardNewOrder, "Nowe zamówienie", "Новый заказ", "Нове замовлення")
ZELBRIN_TEXT(TourTexts, tourTitleDashboardOpen, "Zamówienia teraz", "Заказы сейчас", "Замовлення зараз")
ZELBRIN_TEXT(TourTexts, tourTitleDashboardMonth, "Kwota za miesiąc", "Сумма за месяц", "Сума за місяць")
ZELBRIN_TEXT(TourTexts, tourTitleOrdersNew, "Nowe zamówienie", "Новый заказ", "Нове замовлення")
ZELBRIN_TEXT(TourTexts, tourTitleOrdersFilter, "Które zamówienia są widoczne", "Какие заказы показаны", "Які замовлення показано")
ZELBRIN_TEXT(TourTexts, tourTitleOrdersPackages, "Pakiety usług", "Пакеты услуг", "Пакети послуг")
ZELBRIN_TEXT(TourTexts, tourTitleOrdersList, "Lista zamówień", "Список заказов", "Список замовлень")
ZELBRIN_TEXT(TourTexts, tourTitleOrderRecords, "Klient i samochód", "Клиент и машина", "Клієнт і автомобіль")
ZELBRIN_TEXT(TourTexts, tourTitleOrderItems, "Robocizna i części", "Работы и запчасти", "Роботи та запчастини")
ZELBRIN_TEXT(TourTexts, tourTitleOrderDetails, "Szczegóły", "Детали", "Деталі")
ZELBRIN_TEXT(TourTexts, tourTitleOrderTotals, "Razem", "Итого", "Разом")
ZELBRIN_TEXT(TourTexts, tourTitleOrderSave, "Zapisz", "Сохранить", "Зберегти")
ZELBRIN_TEXT(TourTexts, tourTitleClientsNew, "Dodaj klienta", "Добавить клиента", "Додати клієнта")
ZELBRIN_TEXT(TourTexts, tourTitleClientsSearch, "Szukaj klienta", "Поиск клиента", "Пошук клієнта")
ZELBRIN_TEXT(TourTexts, tourTitleClientsList, "Lista klientów", "Список клиентов", "Список клієнтів")
ZELBRIN_TEXT(TourTexts, tourTitleVehiclesNew, "Dodaj samochód", "Добавить машину", "Додати автомобіль")
ZELBRIN_TEXT(TourTexts, tourTitleVehiclesList, "Lista samochodów", "Список машин", "Список автомобілів")
ZELBRIN_TEXT(TourTexts, tourTitleReportsPeriod, "Okres", "Период", "Період")
ZELBRIN_TEXT(TourTexts, tourTitleReportsGrouping, "Grupowanie", "Группировка", "Групування")
ZELBRIN_TEXT(TourTexts, tourTitleSettingsCompany, "Dane warsztatu", "Данные СТО", "Дані СТО")
ZELBRIN_TEXT(TourTexts, tourTitleSettingsDocuments, "Dokumenty", "Документы", "Документи")
ZELBRIN_TEXT(TourTexts, tourTitleSettingsBackup, "Kopia zapasowa", "Резервная копия", "Резервна копія")
ZELBRIN_TEXT(TourTexts, tourTitleSettingsAbout, "O programie", "О программе", "Про програму")

ZELBRIN_TEXT(TourTexts, tourBodyDashboardMenu,
    "Strona główna pokazuje, co dzieje się teraz w warsztacie: zamówienia w pracy, zamówienia gotowe do wydania i kwoty z bieżącego miesiąca.",
    "Главная страница показывает, что происходит на СТО сейчас: заказы в работе, заказы, готовые к выдаче, и суммы за месяц.",
    "Головна сторінка показує, що відбувається на СТО зараз: замовлення в роботі, замовлення, готові до видачі, і суми за місяць.")
ZELBRIN_TEXT(TourTexts, tourBodyDashboardNewOrder,
    "Nowe zamówienie możesz zacząć od razu ze strony głównej.",
    "Новый заказ можно начать прямо с главной страницы.",
    "Нове замовлення можна почати просто з головної сторінки.")
ZELBRIN_TEXT(TourTexts, tourBodyDashboardOpen,
    "Tyle zamówień jest teraz otwartych; kliknij kafelek, a na liście poniżej zostaną tylko one.",
    "Столько заказов сейчас открыто; нажмите на плитку, и в списке ниже останутся только они.",
    "Стільки замовлень зараз відкрито; натисніть на плитку, і в списку нижче залишаться тільки вони.")
ZELBRIN_TEXT(TourTexts, tourBodyDashboardMonth,
    "Suma zamówień z tego miesiąca w porównaniu z poprzednim.",
    "Сумма заказов за этот месяц в сравнении с прошлым.",
    "Сума замовлень за цей місяць у порівнянні з минулим.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersMenu,
    "Wszystkie zamówienia warsztatu: tu tworzysz nowe zamówienie, wyceniasz robociznę i części i drukujesz je dla klienta.",
    "Все заказы СТО: здесь вы создаёте новый заказ, оцениваете работы и запчасти и печатаете его для клиента.",
    "Усі замовлення СТО: тут ви створюєте нове замовлення, оцінюєте роботи й запчастини та друкуєте його для клієнта.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersNew,
    "Zamówienie zaczynasz od wyboru klienta i samochodu, a potem dodajesz robociznę i części.",
    "Заказ начинается с выбора клиента и машины, затем вы добавляете работы и запчасти.",
    "Замовлення починається з вибору клієнта й автомобіля, потім ви додаєте роботи та запчастини.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersFilter,
    "Wybierz, które zamówienia widać: wszystkie, aktywne, tylko w jednym stanie („Oczekuje”, „W trakcie”, „Gotowe”) albo w archiwum; pole wyszukiwania obok znajdzie zamówienie po numerze, kliencie lub samochodzie.",
    "Выберите, какие заказы показать: все, активные, только в одном состоянии («Ожидает», «В работе», «Готов») или в архиве; поле поиска рядом найдёт заказ по номеру, клиенту или машине.",
    "Виберіть, які замовлення показати: усі, активні, лише в одному стані («Очікує», «В роботі», «Готове») або в архіві; поле пошуку поруч знайде замовлення за номером, клієнтом або автомобілем.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersFilterWithoutStatuses,
    "Wybierz zamówienia otwarte, zamknięte albo wszystkie; pole wyszukiwania obok znajdzie zamówienie po numerze, kliencie lub samochodzie.",
    "Выберите открытые, закрытые или все заказы; поле поиска рядом найдёт заказ по номеру, клиенту или машине.",
    "Виберіть відкриті, закриті або усі замовлення; поле пошуку поруч знайде замовлення за номером, клієнтом або автомобілем.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersPackages,
    "Typowe zestawy wycenionych prac trafiają do zamówienia jednym przyciskiem, bez wpisywania ich za każdym razem.",
    "Типовые наборы работ с ценами добавляются в заказ одной кнопкой, и вам не нужно вводить их каждый раз.",
    "Типові набори робіт із цінами додаються до замовлення однією кнопкою, і вам не треба вводити їх щоразу.")
ZELBRIN_TEXT(TourTexts, tourBodyOrdersList,
    "Tu pojawiają się zamówienia; kliknij jedno, aby je otworzyć, a ikona drukarki w wierszu da wydruk i PDF dla klienta.",
    "Здесь появляются заказы; нажмите на заказ, чтобы открыть его, а значок принтера в строке даст печать и PDF для клиента.",
    "Тут з’являються замовлення; натисніть на замовлення, щоб відкрити його, а значок принтера в рядку дасть друк і PDF для клієнта.")
ZELBRIN_TEXT(TourTexts, tourBodyOrderRecords,
    "Dla kogo jest zamówienie; kliknij, aby znaleźć klienta i samochód albo od razu dodać nowych.",
    "Для кого этот заказ; нажмите, чтобы найти клиента и машину или сразу добавить новых.",
    "Для кого це замовлення; натисніть, щоб знайти клієнта й автомобіль або одразу додати нових.")
ZELBRIN_TEXT(TourTexts, tourBodyOrderItems,
    "Tu dodajesz pozycje zamówienia; przycisk „Dodaj pakiet” obok wstawia gotowy zestaw prac.",
    "Здесь вы добавляете строки заказа; кнопка «Добавить пакет» рядом вставляет готовый набор работ.",
    "Тут ви додаєте рядки замовлення; кнопка «Додати пакет» поруч вставляє готовий набір робіт.")
ZELBRIN_TEXT(TourTexts, tourBodyOrderDetails,
    "Włącz ten przełącznik, gdy potrzebujesz notatki, ceny zakupu części i zarobku na częściach.",
    "Включите этот переключатель, когда вам нужны заметка, закупочная цена запчастей и заработок на запчастях.",
    "Увімкніть цей перемикач, коли вам потрібні нотатка, закупівельна ціна запчастин і заробіток на запчастинах.")
ZELBRIN_TEXT(TourTexts, tourBodyOrderTotals,
    "Kwoty netto i brutto sumują się same, gdy wypełniasz pozycje.",
    "Суммы нетто и брутто считаются сами, пока вы заполняете строки.",
    "Суми нетто і брутто рахуються самі, поки ви заповнюєте рядки.")
ZELBRIN_TEXT(TourTexts, tourBodyOrderSave,
    "Tylko ten przycisk zapisuje zamówienie; po zapisaniu pojawi się „Drukuj”, a gdy zamówienie ma klienta, samochód i robociznę, także „Zakończ zamówienie”.",
    "Только эта кнопка сохраняет заказ; после сохранения появится «Печать», а когда у заказа есть клиент, машина и работы, ещё и «Закончить заказ».",
    "Лише ця кнопка зберігає замовлення; після збереження з’явиться «Друк», а коли в замовленні є клієнт, автомобіль і роботи, ще й «Завершити замовлення».")
ZELBRIN_TEXT(TourTexts, tourBodyClientsMenu,
    "Wszyscy klienci z numerami telefonów i ich samochodami.",
    "Все клиенты с номерами телефонов и их машинами.",
    "Усі клієнти з номерами телефонів та їхніми автомобілями.")
ZELBRIN_TEXT(TourTexts, tourBodyClientsNew,
    "Kliknij, aby dodać nowego klienta; wystarczą nazwa i numer telefonu.",
    "Нажмите, чтобы добавить нового клиента; достаточно имени и номера телефона.",
    "Натисніть, щоб додати нового клієнта; достатньо імені та номера телефону.")
ZELBRIN_TEXT(TourTexts, tourBodyClientsSearch,
    "Wpisz nazwę lub numer telefonu; wystarczy fragment, na przykład ostatnie cyfry numeru.",
    "Введите имя или номер телефона; достаточно части, например последних цифр номера.",
    "Введіть ім’я або номер телефону; достатньо частини, наприклад останніх цифр номера.")
ZELBRIN_TEXT(TourTexts, tourBodyClientsList,
    "Tu pojawiają się wszyscy klienci; kliknij wiersz, aby otworzyć kartę klienta, zmienić dane lub zobaczyć samochody.",
    "Здесь появляются все клиенты; нажмите на строку, чтобы открыть карточку клиента, изменить данные или посмотреть машины.",
    "Тут з’являються всі клієнти; натисніть на рядок, щоб відкрити картку клієнта, змінити дані або переглянути автомобілі.")
ZELBRIN_TEXT(TourTexts, tourBodyVehiclesMenu,
    "Wszystkie samochody z marką, numerem rejestracyjnym i VIN; samochód możesz przypisać do klienta.",
    "Все машины с маркой, регистрационным номером и VIN; машину можно привязать к клиенту.",
    "Усі автомобілі з маркою, реєстраційним номером і VIN; автомобіль можна прив’язати до клієнта.")
ZELBRIN_TEXT(TourTexts, tourBodyVehiclesNew,
    "Potrzebne są marka, model i numer rejestracyjny; VIN, rok i silnik są opcjonalne.",
    "Нужны марка, модель и регистрационный номер; VIN, год и двигатель указывать не обязательно.",
    "Потрібні марка, модель і реєстраційний номер; VIN, рік і двигун вказувати не обов’язково.")
ZELBRIN_TEXT(TourTexts, tourBodyVehiclesList,
    "Tu pojawiają się wszystkie samochody; kliknij wiersz, aby otworzyć kartę samochodu z danymi, właścicielami i zamówieniami.",
    "Здесь появляются все машины; нажмите на строку, чтобы открыть карточку машины с данными, владельцами и заказами.",
    "Тут з’являються всі автомобілі; натисніть на рядок, щоб відкрити картку автомобіля з даними, власниками та замовленнями.")
ZELBRIN_TEXT(TourTexts, tourBodyReportsMenu,
    "Ile warsztat zarobił w wybranym okresie: robocizna, części i VAT.",
    "Сколько заработала СТО за выбранный период: работы, запчасти и НДС.",
    "Скільки заробила СТО за вибраний період: роботи, запчастини та ПДВ.")
ZELBRIN_TEXT(TourTexts, tourBodyReportsPeriod,
    "Jaki czas policzyć: ten lub poprzedni miesiąc, ten rok albo własne daty.",
    "За какое время считать: этот или прошлый месяц, этот год или ваши собственные даты.",
    "За який час рахувати: цей чи минулий місяць, цей рік або ваші власні дати.")
ZELBRIN_TEXT(TourTexts, tourBodyReportsGrouping,
    "Wyniki dla każdego zamówienia albo według dni, tygodni lub miesięcy.",
    "Результаты по каждому заказу или по дням, неделям или месяцам.",
    "Результати за кожним замовленням або за днями, тижнями чи місяцями.")
ZELBRIN_TEXT(TourTexts, tourBodySettingsMenu,
    "Tu ustawiasz dane warsztatu do dokumentów, wygląd programu i kopię zapasową; stąd możesz też ponownie przejść ten przewodnik.",
    "Здесь вы настраиваете данные СТО для документов, вид программы и резервную копию; отсюда же можно пройти этот тур ещё раз.",
    "Тут ви налаштовуєте дані СТО для документів, вигляд програми та резервну копію; звідси ж можна пройти цей тур ще раз.")
ZELBRIN_TEXT(TourTexts, tourBodySettingsCompany,
    "Nazwa, adres, telefon i stawka VAT, które drukują się na zamówieniach.",
    "Название, адрес, телефон и ставка НДС, которые печатаются в заказах.",
    "Назва, адреса, телефон і ставка ПДВ, які друкуються в замовленнях.")
ZELBRIN_TEXT(TourTexts, tourBodySettingsDocuments,
    "Język dokumentu zamówienia i treść warunków dla klienta.",
    "Язык документа заказа и текст условий для клиента.",
    "Мова документа замовлення та текст умов для клієнта.")
ZELBRIN_TEXT(TourTexts, tourBodySettingsBackup,
    "Kopia danych zapisana na pendrive lub w chmurze pomoże, gdy komputer się zepsuje.",
    "Копия данных на флешке или в облаке поможет вам, если компьютер сломается.",
    "Копія даних на флешці або в хмарі допоможе вам, якщо комп’ютер зламається.")
ZELBRIN_TEXT(TourTexts, tourBodySettingsAbout,
    "Wersja programu, sprawdzanie aktualizacji i przycisk „Przewodnik po programie”, który uruchamia ten przewodnik ponownie.",
    "Версия программы, проверка обновлений и кнопка «Ознакомительный тур», которая запускает этот тур снова.",
    "Версія програми, перевірка оновлень і кнопка «Ознайомчий тур», яка запускає цей тур знову.")

ZELBRIN_TEXT(TourTexts, tourNews, "Co nowego", "Что нового", "Що нового")
ZELBRIN_TEXT_FORMS(TourTexts, tourProgress,
    "{section} · krok {n} z {m}",
    "{section} · шаг {n} из {m}",
    "{section} · крок {n} з {m}")
QString TourTexts::tourProgress(const QString& section, int step, int count) const
{
    // The keys follow the templates, not the parameter names: step fills {n} and count fills {m}.
    // For section "Klienci", step 3 and count 12 the Polish result is "Klienci · krok 3 z 12". The
    // step is printed as given, so a caller that counts from zero has to add one first. The
    // section is expected to be translated already, for example the result of tourSectionClients,
    // because it is inserted without a lookup. QString::number ignores the locale, so a large
    // count has no digit grouping.
    return fill(tourProgressForms, {{u"section", section}, {u"n", QString::number(step)}, {u"m", QString::number(count)}});
}
// The card's buttons have their own entries even where the wording equals that of the wizard, as
// with the back and next labels, so either can be reworded without touching the other. tourDone is
// an acknowledgement ("Rozumiem") rather than a word for finishing, and tourSkip speaks of
// skipping everything, not just the current step; a translation should keep both meanings, since
// the label is all that tells the user how far the button reaches.
ZELBRIN_TEXT(TourTexts, tourSkip, "Pomiń wszystko", "Пропустить всё", "Пропустити все")
ZELBRIN_TEXT(TourTexts, tourBack, "Wstecz", "Назад", "Назад")
ZELBRIN_TEXT(TourTexts, tourNext, "Dalej", "Далее", "Далі")
ZELBRIN_TEXT(TourTexts, tourDone, "Rozumiem", "Понятно", "Зрозуміло")
