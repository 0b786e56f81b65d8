/*
 * Supplies the wording for saving and previewing an order as PDF, in Polish, Russian and
 * Ukrainian. A failed save is told in one sentence built from two texts: the caller picks a reason
 * getter and hands its result to printSaveFailed.
 */
#include "l10n/texts_printing.h"

PrintTexts::PrintTexts() = default;

ZELBRIN_TEXT(PrintTexts, printSavePdf, "Zapisz PDF", "Сохранить PDF", "Зберегти PDF")
ZELBRIN_TEXT(PrintTexts, printPreviewFailed,
    "Nie udało się przygotować dokumentu.",
    "Не удалось подготовить документ.",
    "Не вдалося підготувати документ.")
ZELBRIN_TEXT(PrintTexts, printActionFailed,
    "Nie udało się wykonać tej operacji. Spróbuj ponownie.",
    "Не удалось выполнить действие. Попробуйте ещё раз.",
    "Не вдалося виконати дію. Спробуйте ще раз.")
ZELBRIN_TEXT_FORMS(PrintTexts, printSaveFailed,
    "Nie udało się zapisać pliku {file}: {reason}",
    "Не удалось сохранить файл {file}: {reason}",
    "Не вдалося зберегти файл {file}: {reason}")
QString PrintTexts::printSaveFailed(const QString& file, const QString& reason) const
{
    // Both arguments are strings, so a swap compiles unnoticed. File "a.pdf" with the disk-full
    // reason gives "Nie udało się zapisać pliku a.pdf: brak miejsca na dysku."
    return fill(printSaveFailedForms, {{u"file", file}, {u"reason", reason}});
}
// The reasons start in lower case and carry the full stop, because they end the sentence above.
ZELBRIN_TEXT(PrintTexts, printSaveNoFolder,
    "ten folder nie istnieje.",
    "эта папка не существует.",
    "ця тека не існує.")
ZELBRIN_TEXT(PrintTexts, printSaveNotAllowed,
    "brak uprawnień do zapisu w tym folderze.",
    "нет прав на запись в эту папку.",
    "немає прав на запис у цю теку.")
ZELBRIN_TEXT(PrintTexts, printSaveDiskFull,
    "brak miejsca na dysku.",
    "на диске нет места.",
    "на диску немає місця.")
ZELBRIN_TEXT(PrintTexts, printPdfFileType, "PDF", "PDF", "PDF")
