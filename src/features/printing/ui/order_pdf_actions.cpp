#include "features/printing/ui/order_pdf_actions.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/print_dialogs.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/printing/ui/order_pages_preview.h"
#ifdef ZELBRIN_PDF_PREVIEW
#include "features/printing/ui/order_pdf_preview.h"
#endif
#include "l10n/app_localizations.h"

#include <QCoroFuture>
#include <QDir>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QCoro::Task<> saveTask(std::shared_ptr<FileDialogs> dialogs, OrderPdfBuild build, QString fileName, QString fileType)
{
    QFuture<QByteArray> building = build();
    const QByteArray bytes = co_await building;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const SaveFileRequest request{folder.isEmpty() ? fileName : QDir(folder).filePath(fileName),
        {FileTypeFilter{fileType, {QStringLiteral("pdf")}}}};
    QFuture<std::optional<QString>> asking = dialogs->saveFile(request);
    const std::optional<QString> path = co_await asking;
    if (!path) {
        co_return;
    }
    QFuture<void> writing = runOnWorker([target = *path, bytes] { writeFileWhole(target, bytes); });
    co_await writing;
}

QCoro::Task<> printTask(std::shared_ptr<PrintDialogs> dialogs, OrderPrint print, QString fileName)
{
    QFuture<std::shared_ptr<QPrinter>> asking = dialogs->choosePrinter(fileName);
    std::shared_ptr<QPrinter> printer = co_await asking;
    if (!printer) {
        co_return;
    }
    QFuture<void> printing = print(std::move(printer));
    co_await printing;
}

} // namespace

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw StorageFailure(QStringLiteral("Не удалось открыть файл для записи: ") + file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw StorageFailure(QStringLiteral("Не удалось записать файл: ") + file.errorString());
    }
    if (!file.commit()) {
        throw StorageFailure(QStringLiteral("Не удалось сохранить файл: ") + file.errorString());
    }
}

QFuture<void> DesktopPdfActions::savePdf(OrderPdfBuild build, const QString& fileName)
{
    return futureOf(saveTask(container_.get(fileDialogsProvider), std::move(build), fileName,
        AppLocalizations::of().printPdfFileType()));
}

QFuture<void> DesktopPdfActions::printPdf(OrderPdfBuild /*build*/, OrderPrint print, const QString& fileName)
{
    // The printer gets the document painted at its own resolution, not the PDF's bytes.
    return futureOf(printTask(container_.get(printDialogsProvider), std::move(print), fileName));
}

QWidget* buildOrderPdfPreview(QWidget* page, OrderPdfBuild build, OrderPrint print, const QString& /*fileName*/)
{
#ifdef ZELBRIN_PDF_PREVIEW
    Q_UNUSED(print);
    return new OrderPdfPreview(std::move(build), page);
#else
    Q_UNUSED(build);
    return new OrderPagesPreview(std::move(print), page);
#endif
}
