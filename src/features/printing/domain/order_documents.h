#pragma once

#include "core/container.h"
#include "features/orders/domain/order.h"
#include "features/profile/domain/workspace_profile.h"

#include <QByteArray>
#include <QFuture>

#include <memory>

class AppLocalizations;
class QPrinter;

class OrderDocuments {
public:
    virtual ~OrderDocuments() = default;

    // The PDF file's bytes, in the texts' language; fails with StorageFailure.
    [[nodiscard]] virtual QFuture<QByteArray> buildOrderPdf(const AppLocalizations& texts, const Order& order,
                                                            const WorkspaceProfile& profile) = 0;

    // The same document painted on the printer, lines and pages broken as in the PDF. On
    // paper other than A4 each page is scaled down to fit, never cut or laid out anew. The
    // printer is kept until the job has ended; fails with StorageFailure.
    [[nodiscard]] virtual QFuture<void> printOrder(const AppLocalizations& texts, const Order& order,
                                                   const WorkspaceProfile& profile,
                                                   std::shared_ptr<QPrinter> printer) = 0;
};

inline const Provider<OrderDocuments> orderDocumentsProvider{"orderDocumentsProvider"};
