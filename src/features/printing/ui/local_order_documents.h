#pragma once

#include "features/printing/domain/order_documents.h"

#include <QString>
#include <QThreadPool>

#include <memory>

// The two faces the document embeds, as resource or file paths.
struct DocumentFontAssets {
    QString regular = QStringLiteral(":/fonts/Roboto-Regular.ttf");
    QString bold = QStringLiteral(":/fonts/Roboto-Bold.ttf");
};

// The order document as a PDF on A4, or painted on a printer with the PDF's layout. The fonts
// are read on the calling thread for every build; the pages are laid out, drawn and
// serialised (or printed) on a worker thread of its own.
class LocalOrderDocuments final : public OrderDocuments {
public:
    explicit LocalOrderDocuments(DocumentFontAssets fonts = {});
    ~LocalOrderDocuments() override;

    LocalOrderDocuments(const LocalOrderDocuments&) = delete;
    LocalOrderDocuments& operator=(const LocalOrderDocuments&) = delete;

    [[nodiscard]] QFuture<QByteArray> buildOrderPdf(const AppLocalizations& texts, const Order& order,
                                                    const WorkspaceProfile& profile) override;
    [[nodiscard]] QFuture<void> printOrder(const AppLocalizations& texts, const Order& order,
                                           const WorkspaceProfile& profile, std::shared_ptr<QPrinter> printer) override;

private:
    DocumentFontAssets fonts_;
    std::unique_ptr<QThreadPool> worker_;
};
