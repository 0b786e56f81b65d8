/*
 * Holds the wording for making, restoring and being reminded of backups in Polish, Russian and
 * Ukrainian, and defines the accessors that return it. Each macro row runs during static
 * initialisation: it copies the string pointers into the shared registry and keeps a reference
 * named after the text with "Forms" added. A fixed text gets its accessor from the same row, while
 * the two texts with a placeholder have theirs written out by hand below the row. At run time an
 * accessor passes its reference to text() or fill(), which pick the language held by the TextArea
 * base.
 */
#include "l10n/texts_backup.h"

// Leaves the language alone: within AppLocalizations the virtual TextArea base is already built
// with the chosen language before this runs. Only an object whose own most derived constructor
// names no language would get the Polish default.
BackupTexts::BackupTexts() = default;

// The strings go in the order Polish, Russian, Ukrainian. All three have the same type, so
// swapping two still compiles and shows the wrong language. The name must match an accessor
// declared in the header, and it also becomes the registered key, here "backupReminderTitle" in
// the area "BackupTexts". Rows take no semicolon, as the macro already ends in a complete
// definition.
ZELBRIN_TEXT(BackupTexts, backupReminderTitle,
    "Czas utworzyć kopię zapasową", "Пора создать резервную копию", "Час створити резервну копію")
ZELBRIN_TEXT(BackupTexts, backupReminderMessage,
    "Dane są tylko na tym urządzeniu. Zapisz kopię na pendrive lub innym dysku, aby nie stracić ich w razie awarii komputera.",
    "Данные есть только на этом устройстве. Сохраните копию на флешку или другой диск, чтобы не потерять их при поломке компьютера.",
    "Дані є лише на цьому пристрої. Збережіть копію на флешку або інший диск, щоб не втратити їх у разі поломки комп'ютера.")
ZELBRIN_TEXT_FORMS(BackupTexts, backupLastBackup, "Ostatnia kopia: {time}", "Последняя копия: {time}", "Остання копія: {time}")
QString BackupTexts::backupLastBackup(const QString& time) const
{
    // The argument name must equal the word in braces in all three strings. With time "12:00" the
    // Polish text becomes "Ostatnia kopia: 12:00"; a misspelt name would raise no error and leave
    // "{time}" on the screen.
    return fill(backupLastBackupForms, {{u"time", time}});
}
// Takes the place of backupLastBackup when there is no time to show. Further down, the minimum of
// 8 characters in backupPasswordTooShort is plain text and not a placeholder, so a change of that
// limit means editing all three strings. backupInvalidFile, backupNewerFile and
// backupRestoreFailed tell the user that the current data is unchanged, so they fit only failures
// that happen before anything is replaced.
ZELBRIN_TEXT(BackupTexts, backupNeverMade,
    "Kopia nie została jeszcze utworzona.", "Копия ещё не создавалась.", "Копію ще не створювали.")
ZELBRIN_TEXT(BackupTexts, backupReminderSkip, "Nie rób kopii", "Не делать копию", "Не робити копію")
ZELBRIN_TEXT(BackupTexts, backupReminderLater, "Przypomnij później", "Напомнить позже", "Нагадати пізніше")
ZELBRIN_TEXT(BackupTexts, backupReminderCreate, "Utwórz", "Создать", "Створити")

ZELBRIN_TEXT(BackupTexts, backupCreateTitle, "Utwórz kopię", "Создать копию", "Створити копію")
ZELBRIN_TEXT(BackupTexts, backupCreateExplanation,
    "Kopia zawiera dane osobowe klientów, dlatego musi być chroniona hasłem. Zostanie zaszyfrowana.",
    "Копия содержит персональные данные клиентов, поэтому её нужно защитить паролем. Файл будет зашифрован.",
    "Копія містить персональні дані клієнтів, тому її потрібно захистити паролем. Файл буде зашифровано.")
ZELBRIN_TEXT(BackupTexts, backupPassword, "Hasło do kopii", "Пароль копии", "Пароль копії")
ZELBRIN_TEXT(BackupTexts, backupPasswordRepeat, "Powtórz hasło", "Повторите пароль", "Повторіть пароль")
ZELBRIN_TEXT(BackupTexts, backupPasswordTooShort,
    "Minimalna długość hasła, liczba znaków: 8.", "Минимальная длина пароля, символов: 8.",
    "Мінімальна довжина пароля, символів: 8.")
ZELBRIN_TEXT(BackupTexts, backupPasswordsDiffer, "Hasła nie są takie same.", "Пароли не совпадают.", "Паролі не збігаються.")
ZELBRIN_TEXT(BackupTexts, backupPasswordWarning,
    "Zapamiętaj to hasło. Nie można go odzyskać, a bez niego nie da się przywrócić kopii.",
    "Запомните этот пароль. Его нельзя восстановить, а без него копию не открыть.",
    "Запам’ятайте цей пароль. Його не можна відновити, а без нього копію не відкрити.")
ZELBRIN_TEXT(BackupTexts, backupCreateFailed,
    "Nie udało się utworzyć kopii. Sprawdź wybrany dysk i spróbuj ponownie.",
    "Не удалось создать копию. Проверьте выбранный диск и повторите попытку.",
    "Не вдалося створити копію. Перевірте вибраний диск і спробуйте ще раз.")
ZELBRIN_TEXT(BackupTexts, backupCreateAction, "Wybierz miejsce i zapisz", "Выбрать место и сохранить", "Вибрати місце і зберегти")
ZELBRIN_TEXT(BackupTexts, backupRestoreTitle, "Przywróć z kopii", "Восстановить из копии", "Відновити з копії")
ZELBRIN_TEXT(BackupTexts, backupRestoreExplanation,
    "Podaj hasło ustawione podczas tworzenia kopii.", "Введите пароль, заданный при создании копии.",
    "Введіть пароль, заданий під час створення копії.")
ZELBRIN_TEXT(BackupTexts, backupWrongPassword,
    "Nieprawidłowe hasło lub uszkodzony plik kopii.", "Неверный пароль или файл копии повреждён.",
    "Неправильний пароль або файл копії пошкоджений.")
ZELBRIN_TEXT(BackupTexts, backupInvalidFile,
    "Ten plik nie jest kopią aplikacji lub jest uszkodzony. Obecne dane nie zostały zmienione.",
    "Этот файл не является копией приложения или повреждён. Текущие данные не изменены.",
    "Цей файл не є копією застосунку або пошкоджений. Поточні дані не змінено.")
ZELBRIN_TEXT(BackupTexts, backupNewerFile,
    "Ta kopia pochodzi z nowszej wersji aplikacji. Zaktualizuj aplikację i spróbuj ponownie. Obecne dane nie zostały zmienione.",
    "Эта копия создана более новой версией приложения. Обновите приложение и повторите попытку. Текущие данные не изменены.",
    "Цю копію створено новішою версією застосунку. Оновіть застосунок і спробуйте ще раз. Поточні дані не змінено.")
ZELBRIN_TEXT(BackupTexts, backupRestoreFailed,
    "Nie udało się przywrócić kopii. Obecne dane nie zostały zmienione.",
    "Не удалось восстановить копию. Текущие данные не изменены.",
    "Не вдалося відновити копію. Поточні дані не змінено.")
ZELBRIN_TEXT(BackupTexts, backupShowPassword, "Pokaż hasło", "Показать пароль", "Показати пароль")
ZELBRIN_TEXT(BackupTexts, backupHidePassword, "Ukryj hasło", "Скрыть пароль", "Сховати пароль")
ZELBRIN_TEXT(BackupTexts, backupRestored, "Dane zostały przywrócone z kopii.", "Данные восстановлены из копии.", "Дані відновлено з копії.")

ZELBRIN_TEXT(BackupTexts, backupSectionNote,
    "Dane są tylko na tym urządzeniu. Zapisuj kopię regularnie na pendrive lub na innym dysku: w razie awarii komputera to jedyny sposób na ich odzyskanie.",
    "Данные есть только на этом устройстве. Регулярно сохраняйте копию на флешку или другой диск: при поломке компьютера только так их можно вернуть.",
    "Дані є лише на цьому пристрої. Регулярно зберігайте копію на флешку або інший диск: у разі поломки комп’ютера лише так їх можна повернути.")
ZELBRIN_TEXT_FORMS(BackupTexts, backupNextReminder,
    "Następne przypomnienie: {when}", "Следующее напоминание: {when}", "Наступне нагадування: {when}")
QString BackupTexts::backupNextReminder(const QString& when) const
{
    // The value goes in as given, with no formatting or translation, so the caller must supply it
    // already worded in the catalogue's language.
    return fill(backupNextReminderForms, {{u"when", when}});
}
// Warns that the earlier choice may come back after a restart, so it fits a choice that applies
// now but could not be stored. backupRestoreQuestion, below, has to be asked before the restore
// starts, because it announces that later changes will be lost.
ZELBRIN_TEXT(BackupTexts, backupReminderSaveFailed,
    "Nie udało się zapisać ustawienia przypomnienia. Po ponownym uruchomieniu może wrócić poprzedni wybór.",
    "Не удалось сохранить настройку напоминания. После перезапуска может вернуться прежний выбор.",
    "Не вдалося зберегти налаштування нагадування. Після перезапуску може повернутися попередній вибір.")
ZELBRIN_TEXT(BackupTexts, backupCreated, "Kopia została utworzona.", "Копия создана.", "Копію створено.")
ZELBRIN_TEXT(BackupTexts, backupRestoreQuestion,
    "Obecne dane zostaną zastąpione danymi z kopii. Zmiany wprowadzone po jej utworzeniu nie będą widoczne. Kontynuować?",
    "Текущие данные будут заменены данными из копии. Изменений, сделанных после её создания, не будет. Продолжить?",
    "Поточні дані буде замінено даними з копії. Змін, зроблених після її створення, не буде. Продовжити?")
