/*
 * Carries out the print page's save and print, and makes the preview widget that suits the build's
 * configuration. Both actions run as coroutines turned into futures: saving builds the bytes, asks
 * for a path and writes on a worker, while printing asks for a printer and hands it to the print
 * function. A dismissed dialog ends the coroutine normally, whereas an exception makes the future
 * fail. Write errors leave as FileSaveFailure, with a reason worked out from errno and the state
 * of the folder.
 */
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
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

namespace {

// The parameters are taken by value because the coroutine's frame must keep them across its
// suspensions, after savePdf has returned. The bytes are built before the dialog opens, so a
// failed build ends the save without asking for a path.
QCoro::Task<> saveTask(std::shared_ptr<FileDialogs> dialogs, OrderPdfBuild build, QString fileName, QString fileType)
{
    QFuture<QByteArray> building = build();
    const QByteArray bytes = co_await building;
    const SaveFileRequest request{QDir(pdfSaveFolder()).filePath(fileName),
        {FileTypeFilter{fileType, {QStringLiteral("pdf")}}}};
    QFuture<std::optional<QString>> asking = dialogs->saveFile(request);
    const std::optional<QString> path = co_await asking;
    if (!path) {
        co_return;
    }
    // The lambda holds its own path and bytes, so the worker does not depend on this coroutine's
    // frame.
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

bool isQuotaError([[maybe_unused]] int error)
{
#ifdef EDQUOT
    return error == EDQUOT;
#else
    return false;  // Windows reports a full quota as ENOSPC
#endif
}

// Why the file could not be written, told from the errno of the failed call and the folder.
FileSaveFailure saveFailure(const QString& path, const QFileDevice& file, int error)
{
    using Reason = FileSaveFailure::Reason;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    Reason reason = Reason::other;
    // The folder is tested first because a missing one is not writable either and would pass for a
    // permission problem. A full disk comes before permissions: ENOSPC in a folder that is not
    // writable still gives diskFull.
    if (!folder.isDir()) {
        reason = Reason::missingFolder;
    } else if (error == ENOSPC || isQuotaError(error) || file.error() == QFileDevice::ResourceError) {
        reason = Reason::diskFull;
    } else if (error == EACCES || error == EPERM || error == EROFS || !folder.isWritable()) {
        reason = Reason::notAllowed;
    }
    return {path, reason, file.errorString()};
}

} // namespace

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Cleared so that a value left by an earlier call is not taken for the cause when open fails
    // without setting errno.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throw saveFailure(path, file, errno);
    }
    if (file.write(bytes) != bytes.size()) {
        // Copied before cancelWriting, which may overwrite errno.
        const int error = errno;
        file.cancelWriting();
        throw saveFailure(path, file, error);
    }
    // QSaveFile has written to a temporary file so far; the commit puts it in the target's place,
    // so an earlier failure leaves an existing file as it was.
    if (!file.commit()) {
        throw saveFailure(path, file, errno);
    }
}

QString pdfSaveFolder()
{
    // A new account, or a desktop that names it otherwise, may have no documents folder; a
    // proposal there would fail on every try.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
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
