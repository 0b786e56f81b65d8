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
    // A PDF that could not be written: the file and one of the reasons below.
    [[nodiscard]] QString printSaveFailed(const QString& file, const QString& reason) const;
    [[nodiscard]] QString printSaveNoFolder() const;
    [[nodiscard]] QString printSaveNotAllowed() const;
    [[nodiscard]] QString printSaveDiskFull() const;
    // The file type of the save dialog.
    [[nodiscard]] QString printPdfFileType() const;

protected:
    PrintTexts();
    ~PrintTexts() = default;
    PrintTexts(const PrintTexts&) = default;
};
