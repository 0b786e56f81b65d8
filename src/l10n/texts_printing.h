#pragma once

#include "l10n/text_area.h"

// Texts of the order print page.
class PrintTexts : public virtual TextArea {
public:
    // The title while the order is not loaded; the print button and its tooltip.
    [[nodiscard]] QString printPrint() const;
    // The save button and its tooltip.
    [[nodiscard]] QString printSavePdf() const;
    [[nodiscard]] QString printLoadFailed() const;
    [[nodiscard]] QString printPreviewFailed() const;
    [[nodiscard]] QString printActionFailed() const;
    // The file type of the save dialog.
    [[nodiscard]] QString printPdfFileType() const;

protected:
    PrintTexts();
    ~PrintTexts() = default;
    PrintTexts(const PrintTexts&) = default;
};
