#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One file-type choice of a dialog: a label and extensions without their leading dot.
struct FileTypeFilter {
    QString label;
    QStringList extensions;

    friend bool operator==(const FileTypeFilter&, const FileTypeFilter&) = default;
};

struct SaveFileRequest {
    QString suggestedName;
    QList<FileTypeFilter> filters;
};

// Every file can be chosen; the filters, when given, are offered first.
struct OpenFileRequest {
    QList<FileTypeFilter> filters;
};

// The platform's file dialogs. Each completes when the dialog closes: the chosen path, or
// none when it was cancelled (or closed without an answer).
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    [[nodiscard]] virtual QFuture<std::optional<QString>> saveFile(const SaveFileRequest& request) = 0;
    [[nodiscard]] virtual QFuture<std::optional<QString>> openFile(const OpenFileRequest& request) = 0;
};
