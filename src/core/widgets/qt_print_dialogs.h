#pragma once

#include "core/widgets/print_dialogs.h"

#include <QWidget>

#include <functional>

// PrintDialogs over QPrintDialog, opened without blocking (QPrintDialog::open): a
// high-resolution printer with A4 proposed.
class QtPrintDialogs final : public PrintDialogs {
public:
    // The parent is asked for when a dialog opens (the active window by default).
    explicit QtPrintDialogs(std::function<QWidget*()> parent = {});

    [[nodiscard]] QFuture<std::shared_ptr<QPrinter>> choosePrinter(const QString& documentName) override;

private:
    std::function<QWidget*()> parent_;
};
