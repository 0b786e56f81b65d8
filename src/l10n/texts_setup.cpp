/*
 * Holds the wording of the setup wizard in Polish, Russian and Ukrainian and turns it into the
 * QString results the wizard shows. Fixed sentences are complete macro entries that name the
 * class, the method and its three texts. Texts with a variable part are split in two: a forms
 * entry holds the three templates, and a handwritten method passes those templates with its
 * arguments to fill. The texts don't depend on one another, so methods may be called in any order,
 * and the only values that change a result here are the arguments of the two handwritten methods.
 */
#include "l10n/texts_setup.h"

// Defaulted here rather than in the class body, so the constructor is compiled once in this source
// file. It passes nothing to TextArea: that base is virtual, so the most derived class is the one
// that constructs it, and an initializer written here would be ignored for such an object.
SetupTexts::SetupTexts() = default;

// The three templates are matched to languages by position: Polish, Russian, Ukrainian. Swapping
// two of them still compiles and shows the wrong language. The names in braces are keys, not words
// to translate, so {n}, {m} and {title} must stay spelled the same in each template, though a
// translation may put them in another order.
ZELBRIN_TEXT_FORMS(SetupTexts, wizardStepOf,
    "Krok {n} z {m} · {title}",
    "Шаг {n} из {m} · {title}",
    "Крок {n} з {m} · {title}")
QString SetupTexts::wizardStepOf(int n, int m, const QString& title) const
{
    // The keys here must match the braces in the templates above, and wizardStepOfForms is the
    // entry's name with Forms added, so renaming one side means renaming both. With n = 2, m = 4
    // and title "Warsztat" the Polish result is "Krok 2 z 4 · Warsztat". The numbers go in as
    // given, with no shift from zero and no check that n is at most m. The title is inserted as it
    // comes, so it has to be in the display language already.
    return fill(wizardStepOfForms, {{u"n", QString::number(n)}, {u"m", QString::number(m)}, {u"title", title}});
}
// From here on most texts need no argument, so the macro entry is the whole definition and its
// second argument must be the name of a method declared in the header. Russian and Ukrainian are
// given separately even where they are spelled alike, as for this button, because the position
// decides the language. Notes such as wizardStartFreshNote describe what the next step asks for,
// so a change in the order of the steps has to be carried into all three sentences.
ZELBRIN_TEXT(SetupTexts, wizardBack, "Wstecz", "Назад", "Назад")

ZELBRIN_TEXT(SetupTexts, wizardStepLanguage, "Język", "Язык", "Мова")
ZELBRIN_TEXT(SetupTexts, wizardStepStart, "Początek pracy", "Начало работы", "Початок роботи")
ZELBRIN_TEXT(SetupTexts, wizardStepWorkspace, "Warsztat", "Мастерская", "Майстерня")
ZELBRIN_TEXT(SetupTexts, wizardStepSettings, "Ustawienia", "Настройки", "Налаштування")
ZELBRIN_TEXT(SetupTexts, wizardNext, "Dalej", "Далее", "Далі")
ZELBRIN_TEXT(SetupTexts, wizardPickBackup, "Wybierz plik kopii", "Выбрать файл копии", "Вибрати файл копії")
ZELBRIN_TEXT(SetupTexts, wizardChooseOption, "Wybierz jedną z opcji.", "Выберите один из вариантов.",
    "Виберіть один із варіантів.")
ZELBRIN_TEXT(SetupTexts, wizardStartWork, "Rozpocznij pracę", "Начать работу", "Почати роботу")
ZELBRIN_TEXT(SetupTexts, wizardLanguageNote, "Język możesz później zmienić w ustawieniach.",
    "Язык можно потом изменить в настройках.", "Мову можна потім змінити в налаштуваннях.")
ZELBRIN_TEXT(SetupTexts, wizardLanguageSaveFailed,
    "Nie udało się zapisać języka. Po ponownym uruchomieniu aplikacji wybór może zostać utracony.",
    "Не удалось сохранить язык. После перезапуска приложения выбор может быть потерян.",
    "Не вдалося зберегти мову. Після перезапуску застосунку вибір може бути втрачено.")
ZELBRIN_TEXT(SetupTexts, wizardStartTitle, "Jak chcesz zacząć?", "Как вы хотите начать?", "Як ви хочете почати?")
ZELBRIN_TEXT(SetupTexts, wizardStartFresh, "Zacznij od zera", "Начать с нуля", "Почати з нуля")
ZELBRIN_TEXT(SetupTexts, wizardStartFreshNote, "Program będzie pusty. W następnym kroku wpiszesz dane warsztatu.",
    "Программа будет пустой. На следующем шаге вы впишете данные мастерской.",
    "Програма буде порожньою. На наступному кроці ви впишете дані майстерні.")
ZELBRIN_TEXT(SetupTexts, wizardStartRestore, "Przywróć z kopii zapasowej", "Восстановить из резервной копии",
    "Відновити з резервної копії")
ZELBRIN_TEXT(SetupTexts, wizardStartRestoreNote,
    "Przenieś dane z innego komputera: wybierz plik kopii i wpisz jej hasło.",
    "Перенести данные с другого компьютера: выберите файл копии и введите её пароль.",
    "Перенести дані з іншого комп’ютера: виберіть файл копії та введіть її пароль.")
ZELBRIN_TEXT(SetupTexts, wizardDoneTitle, "Wszystko gotowe", "Всё готово", "Усе готово")
ZELBRIN_TEXT_FORMS(SetupTexts, wizardDoneWorkshop,
    "Warsztat: {companyName}",
    "Мастерская: {companyName}",
    "Майстерня: {companyName}")
QString SetupTexts::wizardDoneWorkshop(const QString& companyName) const
{
    // The name is inserted exactly as passed, with no trimming and no substitute for an empty one:
    // an empty companyName leaves just the label, "Warsztat: " in Polish. Keeping the label and
    // the name in one template lets a translation move the name without any change to this code.
    return fill(wizardDoneWorkshopForms, {{u"companyName", companyName}});
}
// Several texts below state behaviour in words, with no value filled in. The 6 hours in
// wizardAutoCheckNote are typed into each of the three strings, and wizardEveryMonday,
// wizardEveryFriday and wizardMonthStart name fixed choices of reminder day. If the interval or
// the choices change, these sentences stay as they are until edited by hand in each language.
ZELBRIN_TEXT(SetupTexts, wizardDoneSettingsFailed,
    "Nie wszystkie ustawienia się zapisały. Sprawdź je w ustawieniach programu.",
    "Не все настройки сохранились. Проверьте их в настройках программы.",
    "Не всі налаштування збереглися. Перевірте їх у налаштуваннях програми.")
ZELBRIN_TEXT(SetupTexts, wizardDoneTourNote, "Na początek krótko pokażemy, co gdzie jest.",
    "Для начала коротко покажем, что где находится.", "Для початку коротко покажемо, що де розташовано.")

ZELBRIN_TEXT(SetupTexts, wizardWorkspaceTitle, "Dane warsztatu", "Данные мастерской", "Дані майстерні")
ZELBRIN_TEXT(SetupTexts, wizardWorkspaceNote, "Te dane możesz później zmienić w ustawieniach.",
    "Эти данные можно изменить позже в настройках.", "Ці дані можна змінити пізніше в налаштуваннях.")
ZELBRIN_TEXT(SetupTexts, wizardWorkspaceLocalNote, "Dane są przechowywane tylko na tym urządzeniu.",
    "Данные хранятся только на этом устройстве.", "Дані зберігаються лише на цьому пристрої.")

ZELBRIN_TEXT(SetupTexts, wizardCreate, "Utwórz", "Создать", "Створити")
ZELBRIN_TEXT(SetupTexts, wizardSettingsTitle, "Ustawienia pracy", "Настройки работы", "Налаштування роботи")
ZELBRIN_TEXT(SetupTexts, wizardSettingsNote,
    "Sprawdź, jak ma działać program. Wszystko to zmienisz później w ustawieniach.",
    "Проверьте, как должна работать программа. Всё это можно потом изменить в настройках.",
    "Перевірте, як має працювати програма. Усе це можна потім змінити в налаштуваннях.")
ZELBRIN_TEXT(SetupTexts, wizardRulesSection, "Zasady pracy", "Правила работы", "Правила роботи")
ZELBRIN_TEXT(SetupTexts, wizardBackupSection, "Kopia zapasowa", "Резервная копия", "Резервна копія")
ZELBRIN_TEXT(SetupTexts, wizardRemind, "Przypominaj o tworzeniu kopii zapasowej",
    "Напоминать о создании резервной копии", "Нагадувати про створення резервної копії")
ZELBRIN_TEXT(SetupTexts, wizardRemindNote,
    "Kopia chroni dane, gdy komputer się zepsuje. Program przypomni o niej w wybrany dzień.",
    "Копия спасает данные, если компьютер сломается. Программа напомнит о ней в выбранный день.",
    "Копія рятує дані, якщо комп’ютер зламається. Програма нагадає про неї у вибраний день.")
ZELBRIN_TEXT(SetupTexts, wizardRemindWhen, "Kiedy przypominać", "Когда напоминать", "Коли нагадувати")
ZELBRIN_TEXT(SetupTexts, wizardEveryMonday, "W każdy poniedziałek", "Каждый понедельник", "Кожного понеділка")
ZELBRIN_TEXT(SetupTexts, wizardEveryFriday, "W każdy piątek", "Каждую пятницу", "Кожної п'ятниці")
ZELBRIN_TEXT(SetupTexts, wizardMonthStart, "Na początku miesiąca", "В начале месяца", "На початку місяця")
ZELBRIN_TEXT(SetupTexts, wizardUpdatesSection, "Aktualizacje", "Обновления", "Оновлення")
ZELBRIN_TEXT(SetupTexts, wizardAutoCheck, "Sprawdzaj wersję automatycznie", "Проверять версию автоматически",
    "Перевіряти версію автоматично")
ZELBRIN_TEXT(SetupTexts, wizardAutoCheckNote, "Raz na 6 godzin, gdy program jest uruchomiony.",
    "Раз в 6 часов, пока программа запущена.", "Раз на 6 годин, поки програма запущена.")
ZELBRIN_TEXT(SetupTexts, wizardCreateFailed,
    "Nie udało się zapisać danych. Sprawdź wolne miejsce na dysku i spróbuj ponownie.",
    "Не удалось сохранить данные. Проверьте свободное место на диске и повторите попытку.",
    "Не вдалося зберегти дані. Перевірте вільне місце на диску та спробуйте ще раз.")
