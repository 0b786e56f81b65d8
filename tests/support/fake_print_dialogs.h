#pragma once

#include "core/async.h"
#include "core/widgets/print_dialogs.h"

#include <QPageSize>
#include <QPrinter>
#include <QStringList>

// A print dialog that "chooses" a printer writing a PDF file, on the paper given, or is
// cancelled; keeps the document names it was asked for.
class FakePrintDialogs final : public PrintDialogs {
public:
    QString outputPath;  // empty: the dialog is cancelled
    QPageSize paper{QPageSize::A4};
    QStringList documentNames;

    QFuture<std::shared_ptr<QPrinter>> choosePrinter(const QString& documentName) override
    {
        documentNames.append(documentName);
        if (outputPath.isEmpty()) {
            return readyFuture(std::shared_ptr<QPrinter>());
        }
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(outputPath);
        printer->setDocName(documentName);
        printer->setPageSize(paper);
        return readyFuture(printer);
    }
};
