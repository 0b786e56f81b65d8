#pragma once

#include "core/container.h"
#include "features/orders/domain/order.h"
#include "features/profile/domain/workspace_profile.h"

#include <QByteArray>
#include <QFuture>

class AppLocalizations;

class OrderDocuments {
public:
    virtual ~OrderDocuments() = default;

    // The PDF file's bytes, in the texts' language; fails with StorageFailure.
    [[nodiscard]] virtual QFuture<QByteArray> buildOrderPdf(const AppLocalizations& texts, const Order& order,
                                                            const WorkspaceProfile& profile) = 0;
};

inline const Provider<OrderDocuments> orderDocumentsProvider{"orderDocumentsProvider"};
