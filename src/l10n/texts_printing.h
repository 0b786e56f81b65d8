#pragma once

#include "l10n/text_area.h"

// Texts of the order print page.
class PrintTexts : public virtual TextArea {
public:
    // The title while loading, the print button and the load failure are the order
    // editor's texts (orderPrint, orderLoadFailed), as is the loaded title (orderTitle).
    // The save button and its tooltip.
    [[nodiscard]] QString printSavePdf() const;
    [[nodiscard]] QString printPreviewFailed() const;
    [[nodiscard]] QString printActionFailed() const;
    // The file type of the save dialog.
    [[nodiscard]] QString printPdfFileType() const;

protected:
    PrintTexts();
    ~PrintTexts() = default;
    PrintTexts(const PrintTexts&) = default;
};
