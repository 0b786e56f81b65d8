/*
 * Opens file dialogs without blocking and hands the chosen path back through a future. saveFile
 * and openFile only configure a heap-allocated dialog; run then shows it, ties its lifetime to its
 * closing and turns its signals into a single answer. An empty optional means that nothing was
 * chosen.
 */
#include "core/widgets/qt_file_dialogs.h"

#include "l10n/app_localizations.h"

#include <QApplication>
#include <QFileDialog>
#include <QPromise>

#include <memory>

namespace {

QStringList nameFilters(const QList<FileTypeFilter>& filters)
{
    QStringList result;
    for (const FileTypeFilter& filter : filters) {
        QStringList patterns;
        for (const QString& extension : filter.extensions) {
            patterns.append(QStringLiteral("*.") + extension);
        }
        result.append(filter.label + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return result;
}

// Completes once: with the selection when accepted, with none when rejected or destroyed.
QFuture<std::optional<QString>> run(QFileDialog* dialog)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    // An accepted dialog emits finished and later destroyed, so both handlers run. The shared flag
    // lets the first one answer and keeps the second from adding another result to a finished
    // promise.
    auto settled = std::make_shared<bool>(false);
    auto settle = [promise, settled](std::optional<QString> path) {
        if (!*settled) {
            *settled = true;
            promise->addResult(std::move(path));
            promise->finish();
        }
    };
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, settle](int result) {
        const QStringList selected = dialog->selectedFiles();
        if (result == QDialog::Accepted && !selected.isEmpty()) {
            settle(selected.first());
        } else {
            settle(std::nullopt);
        }
    });
    // Covers a dialog deleted along with its parent before it finished; without this the future
    // would stay pending.
    QObject::connect(dialog, &QObject::destroyed, dialog, [settle] { settle(std::nullopt); });
    dialog->open();
    return promise->future();
}

}  // namespace

QtFileDialogs::QtFileDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent))
{
    // An empty function is replaced here, so the open methods can call parent_ unchecked.
    if (!parent_) {
        parent_ = [] { return QApplication::activeWindow(); };
    }
}

QFuture<std::optional<QString>> QtFileDialogs::saveFile(const SaveFileRequest& request)
{
    auto* dialog = new QFileDialog(parent_());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(nameFilters(request.filters));
    dialog->selectFile(request.suggestedName);
    return run(dialog);
}

QFuture<std::optional<QString>> QtFileDialogs::openFile(const OpenFileRequest& request)
{
    auto* dialog = new QFileDialog(parent_());
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!request.filters.isEmpty()) {
        // A file renamed without its extension can still be opened.
        dialog->setNameFilters(nameFilters(request.filters)
                               << AppLocalizations::of().fileDialogAllFiles() + QStringLiteral(" (*)"));
    }
    return run(dialog);
}
