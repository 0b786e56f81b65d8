#include "l10n/texts_backup.h"

BackupTexts::BackupTexts() = default;

ZELBRIN_TEXT(BackupTexts, backupReminderTitle,
    "Czas utworzyć kopię zapasową", "Пора создать резервную копию", "Час створити резервну копію")
ZELBRIN_TEXT(BackupTexts, backupReminderMessage,
    "Dane są tylko na tym urządzeniu. Zapisz kopię na pendrive lub innym dysku, aby nie stracić ich w razie awarii komputera.",
    "Данные есть только на этом устройстве. Сохраните копию на флешку или другой диск, чтобы не потерять их при поломке компьютера.",
    "Дані є лише на цьому пристрої. Збережіть копію на флешку або інший диск, щоб не втратити їх у разі поломки комп'ютера.")
ZELBRIN_TEXT_FORMS(BackupTexts, backupLastBackup, "Ostatnia kopia: {time}", "Последняя копия: {time}", "Остання копія: {time}")
QString BackupTexts::backupLastBackup(const QString& time) const
{
    return fill(backupLastBackupForms, {{u"time", time}});
}
ZELBRIN_TEXT(BackupTexts, backupNeverMade,
    "Kopia nie została jeszcze utworzona.", "Копия ещё не создавалась.", "Копію ще не створювали.")
ZELBRIN_TEXT(BackupTexts, backupReminderSkip, "Nie rób kopii", "Не делать копию", "Не робити копію")
ZELBRIN_TEXT(BackupTexts, backupReminderLater, "Przypomnij później", "Напомнить позже", "Нагадати пізніше")
ZELBRIN_TEXT(BackupTexts, backupReminderCreate, "Utwórz", "Создать", "Створити")
