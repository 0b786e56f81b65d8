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
ZELBRIN_TEXT(PrintTexts, printPdfFileType, "PDF", "PDF", "PDF")
