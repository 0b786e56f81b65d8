/*
 * Supplies the wording of the main menu, the branded page and the messages shown while the program
 * starts or fails to start. Its rows add their strings to the shared registry before main() runs,
 * and the accessors then choose a language through the TextArea base. All texts are fixed except
 * startupErrorDataFolder, which inserts a path. The accessors rely on references bound during
 * static initialisation, so they must not be called from another source file's static initialiser,
 * which may run earlier.
 */
#include "l10n/texts_frame.h"

// Defined here and not in the header, like the other areas' constructors. It passes no language to
// TextArea, because the most derived class decides that.
FrameTexts::FrameTexts() = default;

// The Cyrillic and accented letters are stored as ordinary narrow strings and decoded with
// QString::fromUtf8 on each call, so the source must be read and compiled as UTF-8 or the menu
// would show garbled text.
ZELBRIN_TEXT(FrameTexts, menuDashboard, "Pulpit", "Обзор", "Огляд")
ZELBRIN_TEXT(FrameTexts, menuOrders, "Zamówienia", "Заказы", "Замовлення")
ZELBRIN_TEXT(FrameTexts, menuClients, "Klienci", "Клиенты", "Клієнти")
ZELBRIN_TEXT(FrameTexts, menuVehicles, "Samochody", "Машины", "Автомобілі")
ZELBRIN_TEXT(FrameTexts, menuReports, "Raporty", "Отчёты", "Звіти")
ZELBRIN_TEXT(FrameTexts, menuSettings, "Ustawienia", "Настройки", "Налаштування")
ZELBRIN_TEXT(FrameTexts, workshopNameLoadFailed,
    "Nie udało się wczytać danych warsztatu.",
    "Не удалось загрузить данные СТО.",
    "Не вдалося завантажити дані СТО.")

ZELBRIN_TEXT(FrameTexts, brandTagline,
    "Porządek w warsztacie. Od zlecenia po wydruk.",
    "Порядок в мастерской. От заказа до печати.",
    "Порядок у майстерні. Від замовлення до друку.")
ZELBRIN_TEXT(FrameTexts, brandFeatureOrders,
    "Zamówienia, kalkulacje i historia każdego samochodu",
    "Заказы, калькуляции и история каждой машины",
    "Замовлення, калькуляції та історія кожного автомобіля")
ZELBRIN_TEXT(FrameTexts, brandFeatureDocuments,
    "Gotowe dokumenty dla klientów w jednym kliknięciu",
    "Готовые документы для клиентов в один клик",
    "Готові документи для клієнтів в один клік")
ZELBRIN_TEXT(FrameTexts, brandFeatureEncrypted,
    "Dane zaszyfrowane i tylko na Twoim urządzeniu",
    "Данные зашифрованы и хранятся только на вашем устройстве",
    "Дані зашифровані й зберігаються лише на вашому пристрої")

ZELBRIN_TEXT(FrameTexts, startupErrorTitle,
    "Nie można otworzyć danych aplikacji",
    "Не удаётся открыть данные приложения",
    "Не вдається відкрити дані застосунку")
ZELBRIN_TEXT_FORMS(FrameTexts, startupErrorDataFolder,
    "Dane nie zostały zmienione. Katalog danych: {path}",
    "Данные не изменены. Каталог данных: {path}",
    "Дані не змінено. Каталог даних: {path}")
QString FrameTexts::startupErrorDataFolder(const QString& path) const
{
    // A path may itself contain braces: "/data/{path}" is shown exactly so, because
    // fillPlaceholders continues after the placeholder and never scans an inserted value again.
    // The sentence also says that the data was not changed, so it suits only failures that left
    // the data untouched.
    return fill(startupErrorDataFolderForms, {{u"path", path}});
}
// Has the same wording as backupRestoreTitle in all three languages but is registered separately,
// so a change to one does not reach the other. The three cause texts that follow each name a
// different reason and tell the user what to do only where a restart can help: unlock the keyring,
// or close the other program. The damaged-file text gives no such step.
ZELBRIN_TEXT(FrameTexts, startupErrorRestore,
    "Przywróć z kopii", "Восстановить из копии", "Відновити з копії")
ZELBRIN_TEXT(FrameTexts, startupErrorKeyCause,
    "Nie udało się odczytać klucza danych z pęku kluczy systemu. Odblokuj pęk kluczy (albo zaloguj się na konto, na którym dane utworzono) i uruchom program ponownie.",
    "Не удалось прочитать ключ данных из связки ключей системы. Разблокируйте связку ключей (или войдите в учётную запись, в которой были созданы данные) и запустите программу снова.",
    "Не вдалося прочитати ключ даних зі зв'язки ключів системи. Розблокуйте зв'язку ключів (або увійдіть до облікового запису, у якому створено дані) і запустіть програму знову.")
ZELBRIN_TEXT(FrameTexts, startupErrorDamagedCause,
    "Plik z danymi jest uszkodzony albo nie pasuje do klucza zapisanego w systemie.",
    "Файл с данными повреждён или не подходит к ключу, сохранённому в системе.",
    "Файл з даними пошкоджений або не відповідає ключу, збереженому в системі.")
ZELBRIN_TEXT(FrameTexts, startupErrorLockedCause,
    "Dane są zajęte przez inny program. Zamknij go i uruchom program ponownie.",
    "Данные заняты другой программой. Закройте её и запустите программу снова.",
    "Дані зайняті іншою програмою. Закрийте її та запустіть програму знову.")
ZELBRIN_TEXT(FrameTexts, startupOpeningTitle,
    "Otwieranie danych…", "Открытие данных…", "Відкриття даних…")
ZELBRIN_TEXT(FrameTexts, startupOpeningKeyring,
    "Program czeka na klucz danych z pęku kluczy systemu. Jeśli system prosi o hasło do pęku kluczy, odpowiedz w jego oknie.",
    "Программа ждёт ключ данных из связки ключей системы. Если система просит пароль от связки ключей, ответьте в её окне.",
    "Програма чекає на ключ даних зі зв'язки ключів системи. Якщо система просить пароль до зв'язки ключів, дайте відповідь у її вікні.")
ZELBRIN_TEXT(FrameTexts, startupAlreadyOpen,
    "Program jest już otwarty. Przejdź do jego okna.",
    "Программа уже открыта. Перейдите в её окно.",
    "Програма вже відкрита. Перейдіть до її вікна.")
ZELBRIN_TEXT(FrameTexts, startupCrashed,
    "Nie udało się uruchomić programu.",
    "Не удалось запустить программу.",
    "Не вдалося запустити програму.")
