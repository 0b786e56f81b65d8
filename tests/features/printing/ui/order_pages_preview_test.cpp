// The preview without a PDF renderer: the pages painted through the document's own layout.
#include "features/printing/ui/order_pages_preview.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "features/printing/ui/local_order_documents.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Items are numbered from 1, so with 2 lines the ids are "1" and "2" and no two names are equal; 0
// lines gives an order without items. The VAT of 2300 basis points is 23 %.
Order orderOfLines(int lines)
{
    Order order;
    order.id = QStringLiteral("order-1");
    order.number = 42;
    order.createdAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Łukasz Żółkiewski"), QStringLiteral("600100200")};
    order.vehicle = Vehicle{QStringLiteral("v1"), QStringLiteral("Škoda"), QStringLiteral("Octavia"),
                            QStringLiteral("WZ 12345"), QString(), 2018, QString(), QString()};
    order.vatBasisPoints = 2300;
    for (int i = 1; i <= lines; ++i) {
        order.items.append(OrderItem{QString::number(i), QStringLiteral("Pozycja numer %1").arg(i), 1000, 500, 0});
    }
    return order;
}

// Builds the PDF and counts its pages by loading it from memory. The bytes are declared first and
// the document last, so the document goes before the buffer it reads from.
int pdfPages(LocalOrderDocuments& documents, const Order& order, const WorkspaceProfile& profile)
{
    QByteArray bytes = awaitFuture(documents.buildOrderPdf(lookupAppLocalizations(u"pl"), order, profile));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    return pdf.pageCount();
}

TEST(OrderPagesPreviewTest, ShowsAsManyPagesAsThePdfHasAtMostTheMaximumWidth)
{
    LocalOrderDocuments documents;
    WorkspaceProfile profile;
    profile.companyName = QStringLiteral("Auto-Serwis");
    // The same comparison with a short and a longer item list, so the page count is not checked
    // against one fixed layout only.
    for (const int lines : {2, 40}) {
        SCOPED_TRACE(lines);
        const Order order = orderOfLines(lines);
        // The painter holds the documents, the order and the profile by reference, so all three
        // are declared before the preview and outlive it.
        OrderPagesPreview preview([&](std::shared_ptr<QPrinter> printer) {
            return documents.printOrder(lookupAppLocalizations(u"pl"), order, profile, std::move(printer));
        });
        preview.resize(1000, 700);
        preview.show();
        ASSERT_TRUE(waitUntil([&] { return preview.pageCount() > 0; }, 10000));
        EXPECT_FALSE(preview.hasFailed());
        EXPECT_EQ(preview.pageCount(), pdfPages(documents, order, profile));
        EXPECT_TRUE(preview.view()->isVisible());
        // A4 at the zoom shown, in the widget's pixels.
        ASSERT_TRUE(waitUntil([&] {
            // 8.27 inches is the width of A4: at 96 dpi and zoom 1 that is about 794 pixels. The
            // wait allows for a zoom that settles after the pages arrive, and the 2 pixels for
            // rounding.
            return std::abs(preview.view()->zoomFactor() * 8.27 * preview.logicalDpiX() -
                            OrderPagesPreview::maxPageWidth) < 2.0;
        }));
    }
}

TEST(OrderPagesPreviewTest, APaintingThatFailsShowsTheBanner)
{
    // Answers with a failed future at once and never touches the printer, so no page can be
    // painted.
    OrderPagesPreview preview([](std::shared_ptr<QPrinter>) {
        return failedFuture<void>(StorageFailure(QStringLiteral("no fonts")));
    });
    preview.resize(800, 600);
    preview.show();
    ASSERT_TRUE(waitUntil([&] { return preview.hasFailed(); }));
    EXPECT_EQ(preview.pageCount(), 0);
}

}  // namespace
