/*
 * Supplies the Polish, Russian and Ukrainian wording for the settings tabs, save and load errors,
 * version checks and the guided tour. Fixed phrases are complete ZELBRIN_TEXT entries. The four
 * phrases that carry a value pair a ZELBRIN_TEXT_FORMS set with a short method, which passes the
 * set and the value to fill and returns the result. Nothing here reads or stores a setting. Some
 * sentences do describe behaviour, such as limits, intervals and status names, and these have to
 * be kept in step with the code that carries it out.
 */
#include "l10n/texts_settings.h"

// Out-of-line default constructor with no members of its own to set up. For it to compile,
// TextArea must be constructible without arguments.
SettingsTexts::SettingsTexts() = default;

// Each entry lists the class, the method name, then Polish, Russian and Ukrainian, one per line.
// Several of these texts repeat facts held elsewhere. The VAT error promises 0 to 100, so a
// changed limit needs new wording in three languages. The status subtitle spells out the three
// status names, and the note on report amounts quotes a label from the order screen, so renaming
// either there leaves the text here behind. The quotation marks inside the sentences are
// typographic and need no escaping.
ZELBRIN_TEXT(SettingsTexts, settingsTitle,
    "Ustawienia",
    "Настройки",
    "Налаштування")
ZELBRIN_TEXT(SettingsTexts, settingsTabCompany,
    "Dane warsztatu",
    "Данные СТО",
    "Дані СТО")
ZELBRIN_TEXT(SettingsTexts, settingsTabDocuments,
    "Dokumenty",
    "Документы",
    "Документи")
ZELBRIN_TEXT(SettingsTexts, settingsTabApplication,
    "Ustawienia aplikacji",
    "Настройки приложения",
    "Налаштування застосунку")
ZELBRIN_TEXT(SettingsTexts, settingsTabBackup,
    "Kopia zapasowa",
    "Резервная копия",
    "Резервна копія")
ZELBRIN_TEXT(SettingsTexts, settingsTabAbout,
    "O programie",
    "О программе",
    "Про програму")
ZELBRIN_TEXT(SettingsTexts, profileUserName,
    "Twoje imię",
    "Ваше имя",
    "Ваше ім’я")
ZELBRIN_TEXT(SettingsTexts, profileCompanyName,
    "Nazwa warsztatu",
    "Название СТО",
    "Назва СТО")
ZELBRIN_TEXT(SettingsTexts, profileAddress,
    "Adres",
    "Адрес",
    "Адреса")
ZELBRIN_TEXT(SettingsTexts, profileLoadFailed,
    "Nie udało się wczytać danych warsztatu.",
    "Не удалось загрузить данные СТО.",
    "Не вдалося завантажити дані СТО.")
ZELBRIN_TEXT(SettingsTexts, profilePhoneLabel,
    "Telefon warsztatu (opcjonalnie)",
    "Телефон СТО (необязательно)",
    "Телефон СТО (необов’язково)")
ZELBRIN_TEXT(SettingsTexts, profilePhoneHelp,
    "Widoczny w dokumentach.",
    "Показывается в документах.",
    "Показується в документах.")
ZELBRIN_TEXT(SettingsTexts, profileVatLabel,
    "Stawka VAT, %",
    "Ставка НДС, %",
    "Ставка ПДВ, %")
ZELBRIN_TEXT(SettingsTexts, profileVatHelp,
    "Dotyczy nowych zamówień.",
    "Применяется к новым заказам.",
    "Застосовується до нових замовлень.")
ZELBRIN_TEXT(SettingsTexts, profileVatInvalid,
    "Wpisz stawkę od 0 do 100.",
    "Введите ставку от 0 до 100.",
    "Введіть ставку від 0 до 100.")
ZELBRIN_TEXT(SettingsTexts, settingsSaveFailed,
    "Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie.",
    "Не удалось сохранить данные. Проверьте свободное место на диске и повторите попытку.",
    "Не вдалося зберегти дані. Перевірте вільне місце на диску та спробуйте ще раз.")
ZELBRIN_TEXT(SettingsTexts, settingsSave,
    "Zapisz",
    "Сохранить",
    "Зберегти")
ZELBRIN_TEXT(SettingsTexts, settingsSaved,
    "Zmiany zostały zapisane.",
    "Изменения сохранены.",
    "Зміни збережено.")
ZELBRIN_TEXT(SettingsTexts, documentLanguageLabel,
    "Język dokumentu zamówienia",
    "Язык документа заказа",
    "Мова документа замовлення")
ZELBRIN_TEXT(SettingsTexts, documentLanguageHelp,
    "Nie zależy od języka programu.",
    "Не зависит от языка программы.",
    "Не залежить від мови програми.")
ZELBRIN_TEXT(SettingsTexts, documentsNote,
    "Poniższy nagłówek i treść warunków są drukowane w dokumencie PDF zamówienia, pod listą wykonanych prac.",
    "Заголовок и текст условий ниже печатаются в PDF-документе заказа, под списком выполненных работ.",
    "Заголовок і текст умов нижче друкуються в PDF-документі замовлення, під списком виконаних робіт.")
ZELBRIN_TEXT(SettingsTexts, agreementTitleLabel,
    "Nagłówek warunków w dokumencie",
    "Заголовок условий в документе",
    "Заголовок умов у документі")
ZELBRIN_TEXT(SettingsTexts, agreementTextLabel,
    "Warunki w dokumencie",
    "Условия в документе",
    "Умови в документі")
ZELBRIN_TEXT(SettingsTexts, agreementTextHelp,
    "Akapity oddziel pustą linią. Zostaw puste, jeśli warunki nie są potrzebne.",
    "Абзацы разделяйте пустой строкой. Оставьте пустым, если условия не нужны.",
    "Абзаци розділяйте порожнім рядком. Залиште порожнім, якщо умови не потрібні.")
ZELBRIN_TEXT(SettingsTexts, agreementRestoreDefault,
    "Przywróć standardowy tekst",
    "Вернуть стандартный текст",
    "Повернути стандартний текст")
ZELBRIN_TEXT(SettingsTexts, appLanguageLabel,
    "Język aplikacji",
    "Язык приложения",
    "Мова застосунку")
ZELBRIN_TEXT(SettingsTexts, appLanguageSaveFailed,
    "Nie udało się zapisać języka. Po ponownym uruchomieniu aplikacji wybór może zostać utracony.",
    "Не удалось сохранить язык. После перезапуска приложения выбор может быть потерян.",
    "Не вдалося зберегти мову. Після перезапуску застосунку вибір може бути втрачено.")
ZELBRIN_TEXT(SettingsTexts, themeLabel,
    "Motyw",
    "Тема",
    "Тема")
ZELBRIN_TEXT(SettingsTexts, themeGraphite,
    "Grafit",
    "Графит",
    "Графіт")
ZELBRIN_TEXT(SettingsTexts, themeNavy,
    "Granat",
    "Синий",
    "Синій")
ZELBRIN_TEXT(SettingsTexts, themeNight,
    "Noc",
    "Ночь",
    "Ніч")
ZELBRIN_TEXT(SettingsTexts, menuPlacementLabel,
    "Menu",
    "Меню",
    "Меню")
ZELBRIN_TEXT(SettingsTexts, menuPlacementSide,
    "Po lewej",
    "Слева",
    "Ліворуч")
ZELBRIN_TEXT(SettingsTexts, menuPlacementTop,
    "U góry",
    "Сверху",
    "Угорі")
ZELBRIN_TEXT(SettingsTexts, lookSaveFailed,
    "Nie udało się zapisać wyglądu. Po ponownym uruchomieniu wybór może zostać utracony.",
    "Не удалось сохранить внешний вид. После перезапуска выбор может быть потерян.",
    "Не вдалося зберегти вигляд. Після перезапуску вибір може бути втрачено.")
ZELBRIN_TEXT(SettingsTexts, workRulesHeading,
    "Zasady pracy",
    "Правила работы",
    "Правила роботи")
ZELBRIN_TEXT(SettingsTexts, workRulesLoadFailed,
    "Nie udało się wczytać ustawień.",
    "Не удалось загрузить настройки.",
    "Не вдалося завантажити налаштування.")
ZELBRIN_TEXT(SettingsTexts, showOrderStatuses,
    "Pokazuj statusy zamówień",
    "Показывать статусы заказов",
    "Показувати статуси замовлень")
ZELBRIN_TEXT(SettingsTexts, showOrderStatusesSubtitle,
    "Oczekuje, W trakcie, Gotowe. Gdy wyłączone, zamówienie jest tylko otwarte albo zamknięte.",
    "Ожидает, В работе, Готов. Если выключено, заказ только открыт или закрыт.",
    "Очікує, В роботі, Готово. Якщо вимкнено, замовлення лише відкрите або закрите.")
ZELBRIN_TEXT(SettingsTexts, reportAmountsLabel,
    "Kwoty w raportach",
    "Суммы в отчётах",
    "Суми у звітах")
ZELBRIN_TEXT(SettingsTexts, reportAmountsNet,
    "Bez VAT (netto)",
    "Без НДС (нетто)",
    "Без ПДВ (нетто)")
ZELBRIN_TEXT(SettingsTexts, reportAmountsGross,
    "Z VAT (brutto)",
    "С НДС (брутто)",
    "З ПДВ (брутто)")
ZELBRIN_TEXT(SettingsTexts, reportAmountsNote,
    "Dotyczy też „Zarobek na częściach” w zamówieniu.",
    "Действует и на «Заработано на запчастях» в заказе.",
    "Діє і на «Зароблено на запчастинах» у замовленні.")
ZELBRIN_TEXT(SettingsTexts, workRuleSaveFailed,
    "Nie udało się zapisać ustawienia. Spróbuj ponownie.",
    "Не удалось сохранить настройку. Попробуйте ещё раз.",
    "Не вдалося зберегти налаштування. Спробуйте ще раз.")
ZELBRIN_TEXT_FORMS(SettingsTexts, aboutVersion,
    "Wersja {label}",
    "Версия {label}",
    "Версія {label}")
QString SettingsTexts::aboutVersion(const QString& label) const
{
    // The template set is named after the method, so renaming aboutVersion also renames
    // aboutVersionForms, and this line must follow. The label is shown as passed: "beta" gives
    // "Wersja beta".
    return fill(aboutVersionForms, {{u"label", label}});
}
// Stands in for the last-check line when there is no time to show. It is a separate text because
// aboutLastChecked has no branch for an empty value and would still return its opening words.
ZELBRIN_TEXT(SettingsTexts, aboutNeverChecked,
    "Wersja nie była jeszcze sprawdzana.",
    "Версия ещё не проверялась.",
    "Версію ще не перевіряли.")
ZELBRIN_TEXT_FORMS(SettingsTexts, aboutLastChecked,
    "Ostatnie sprawdzenie: {lastCheckedAt}",
    "Последняя проверка: {lastCheckedAt}",
    "Остання перевірка: {lastCheckedAt}")
QString SettingsTexts::aboutLastChecked(const QString& lastCheckedAt) const
{
    // The value is a string, so the date and time format, and the time zone, are chosen by the
    // caller. "10:30" gives "Ostatnie sprawdzenie: 10:30". The key keeps the parameter's spelling,
    // lastCheckedAt, and must match the placeholder in all three templates.
    return fill(aboutLastCheckedForms, {{u"lastCheckedAt", lastCheckedAt}});
}
ZELBRIN_TEXT_FORMS(SettingsTexts, updateAvailable,
    "Dostępna jest nowa wersja {label}.",
    "Доступна новая версия {label}.",
    "Доступна нова версія {label}.")
QString SettingsTexts::updateAvailable(const QString& label) const
{
    // Uses the same {label} key as aboutVersion but ends with a full stop, because this is a
    // sentence and the other is a caption. Pass the bare label: "beta" gives "Dostępna jest nowa
    // wersja beta."
    return fill(updateAvailableForms, {{u"label", label}});
}
// These texts cover the steps and outcomes of a manual check: the button, the offer to update, the
// up-to-date message, the opened download page and the failure. The failure text blames the
// connection and suggests trying later, so it suits network errors better than, say, a failed
// save, which has its own wording. The success text speaks of a page opened in the browser, so it
// fits only when the browser did open. For the other case there is browserOpenFailed.
ZELBRIN_TEXT(SettingsTexts, checkForUpdates,
    "Sprawdź aktualizacje",
    "Проверить обновления",
    "Перевірити оновлення")
ZELBRIN_TEXT(SettingsTexts, updateNow,
    "Zaktualizuj wersję",
    "Обновить версию",
    "Оновити версію")
ZELBRIN_TEXT(SettingsTexts, upToDate,
    "Masz aktualną wersję.",
    "У вас актуальная версия.",
    "У вас актуальна версія.")
ZELBRIN_TEXT(SettingsTexts, downloadPageOpened,
    "Strona pobierania została otwarta w przeglądarce.",
    "Страница загрузки открыта в браузере.",
    "Сторінку завантаження відкрито в браузері.")
ZELBRIN_TEXT(SettingsTexts, updateCheckFailed,
    "Nie udało się sprawdzić wersji. Sprawdź połączenie z internetem lub spróbuj później.",
    "Не удалось проверить версию. Проверьте подключение к интернету или попробуйте позже.",
    "Не вдалося перевірити версію. Перевірте підключення до інтернету або спробуйте пізніше.")
ZELBRIN_TEXT_FORMS(SettingsTexts, browserOpenFailed,
    "Nie udało się otworzyć przeglądarki. Nową wersję pobierzesz na stronie {downloadPage}.",
    "Не удалось открыть браузер. Новую версию можно скачать на странице {downloadPage}.",
    "Не вдалося відкрити браузер. Нову версію можна завантажити на сторінці {downloadPage}.")
QString SettingsTexts::browserOpenFailed(const QString& downloadPage) const
{
    // The page is written into the message so the user can still reach the download by hand when
    // the browser does not start. Each template puts a full stop straight after the placeholder,
    // so the argument should come without closing punctuation.
    return fill(browserOpenFailedForms, {{u"downloadPage", downloadPage}});
}
// The subtitle states the schedule in words: once every 6 hours, and only while the program is
// running. The number is plain text here, not taken from the timer, so a new interval has to be
// edited in all three languages. The tour message further down gives both the condition and its
// reason: an open order must be saved or closed first, because the tour also passes through the
// orders section. If the tour's route changes, that reason has to change too.
ZELBRIN_TEXT(SettingsTexts, autoCheckUpdates,
    "Sprawdzaj wersję automatycznie",
    "Проверять версию автоматически",
    "Перевіряти версію автоматично")
ZELBRIN_TEXT(SettingsTexts, autoCheckUpdatesSubtitle,
    "Raz na 6 godzin, gdy program jest uruchomiony.",
    "Раз в 6 часов, пока программа запущена.",
    "Раз на 6 годин, поки програма запущена.")
ZELBRIN_TEXT(SettingsTexts, autoCheckSaveFailed,
    "Nie udało się zapisać wyboru. Po ponownym uruchomieniu może zostać utracony.",
    "Не удалось сохранить выбор. После перезапуска он может быть потерян.",
    "Не вдалося зберегти вибір. Після перезапуску він може бути втрачений.")
ZELBRIN_TEXT(SettingsTexts, tourButton,
    "Przewodnik po programie",
    "Ознакомительный тур",
    "Ознайомчий тур")
ZELBRIN_TEXT(SettingsTexts, tourBlocked,
    "Najpierw zapisz lub zamknij otwarte zamówienie: przewodnik przechodzi też przez sekcję „Zamówienia”.",
    "Сначала сохраните или закройте открытый заказ: тур проходит и через раздел «Заказы».",
    "Спочатку збережіть або закрийте відкрите замовлення: тур проходить і через розділ «Замовлення».")
ZELBRIN_TEXT(SettingsTexts, updateBannerDetails,
    "Szczegóły",
    "Подробнее",
    "Докладніше")
