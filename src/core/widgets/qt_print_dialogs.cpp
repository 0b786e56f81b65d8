/*
 * Shows the print dialog without blocking and answers through a future with the configured
 * printer, or null if it was not accepted. The finished and destroyed handlers share one flag, so
 * the first to run settles the promise and the other does nothing.
 */
#include "core/widgets/qt_print_dialogs.h"

#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>

QtPrintDialogs::QtPrintDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent))
{
    if (!parent_) {
        parent_ = [] { return QApplication::activeWindow(); };
    }
}

QFuture<std::shared_ptr<QPrinter>> QtPrintDialogs::choosePrinter(const QString& documentName)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setPageSize(QPageSize(QPageSize::A4));
    auto promise = std::make_shared<QPromise<std::shared_ptr<QPrinter>>>();
    promise->start();
    auto settled = std::make_shared<bool>(false);
    auto settle = [promise, settled](std::shared_ptr<QPrinter> chosen) {
        if (!*settled) {
            *settled = true;
            promise->addResult(std::move(chosen));
            promise->finish();
        }
    };
    auto* dialog = new QPrintDialog(printer.get(), parent_());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog holds only a raw pointer to the printer. Capturing the shared pointer here keeps
    // the printer alive as long as this connection, even after choosePrinter has returned.
    QObject::connect(dialog, &QDialog::finished, dialog, [printer, settle](int result) {
        settle(result == QDialog::Accepted ? printer : nullptr);
    });
    QObject::connect(dialog, &QObject::destroyed, dialog, [settle] { settle(nullptr); });
    dialog->open();
    return promise->future();
}
