#pragma once

#include "backends/local/file_dialogs.h"
#include "core/container.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// FileDialogs over QFileDialog, opened without blocking (QFileDialog::open); the
// platform's native dialog where there is one, with its own defaults for the folder and
// the confirm button.
class QtFileDialogs final : public FileDialogs {
public:
    // The parent is asked for when a dialog opens (the active window by default).
    explicit QtFileDialogs(std::function<QWidget*()> parent = {});

    [[nodiscard]] QFuture<std::optional<QString>> saveFile(const SaveFileRequest& request) override;
    [[nodiscard]] QFuture<std::optional<QString>> openFile(const OpenFileRequest& request) override;

private:
    std::function<QWidget*()> parent_;
};

// The file dialogs screens open; start-up binds the process's one QtFileDialogs.
inline const Provider<FileDialogs> fileDialogsProvider{"fileDialogsProvider"};
