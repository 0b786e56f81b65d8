#include "l10n/texts_frame.h"

FrameTexts::FrameTexts() = default;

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
    return fill(startupErrorDataFolderForms, {{u"path", path}});
}
ZELBRIN_TEXT(FrameTexts, startupErrorRestore,
    "Przywróć z kopii", "Восстановить из копии", "Відновити з копії")
ZELBRIN_TEXT(FrameTexts, startupCrashed,
    "Nie udało się uruchomić programu.",
    "Не удалось запустить программу.",
    "Не вдалося запустити програму.")
