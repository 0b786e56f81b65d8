#pragma once

#include "core/container.h"

#include <QFuture>
#include <QString>

#include <memory>

class QPrinter;

// The platform's print dialog: the printer the user chose, set up for one job named after
// the document, or null when the dialog was cancelled (or closed without an answer).
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    [[nodiscard]] virtual QFuture<std::shared_ptr<QPrinter>> choosePrinter(const QString& documentName) = 0;
};

inline const Provider<PrintDialogs> printDialogsProvider{"printDialogsProvider"};
