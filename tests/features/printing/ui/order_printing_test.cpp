/*
 * Builds one sample order as a PDF, prints the same order through QPrinter into a second PDF, and
 * compares the two. Text is read page by page with the pdftotext tool, while QPdfDocument gives
 * page counts, page sizes and text boxes. Both files must be on disk before they are read, so the
 * two comparing tests call print() first. The last test covers a printer whose output cannot be
 * opened.
 */
#include "features/printing/ui/local_order_documents.h"

#include "core/app_failure.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QFile>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Enough lines for a second page.
Order longOrder()
{
    Order order;
    order.id = QStringLiteral("order-7");
    order.number = 7;
    order.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Łukasz Żółkiewski"), QStringLiteral("600100200")};
    order.vehicle.brand = QStringLiteral("Škoda");
    order.vehicle.model = QStringLiteral("Octavia");
    order.vehicle.plate = QStringLiteral("WZ 12345");
    order.vatBasisPoints = 2300;
    for (int i = 1; i <= 40; ++i) {
        order.items.append(OrderItem{QString::number(i), QStringLiteral("Pozycja numer %1").arg(i), 1000, 500, 0});
    }
    return order;
}

WorkspaceProfile shopProfile()
{
    WorkspaceProfile profile;
    profile.companyName = QStringLiteral("Auto-Serwis Kowalczyk");
    profile.companyAddress = QStringLiteral("ul. Źródlana 7, Łódź");
    return profile;
}

// Pages count from 1 here. Runs of white space, including the form feed that ends a page, shrink
// to one blank, so pages set at different scales can be compared as plain text.
QString pageText(const QString& path, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                   QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    // waitForFinished() also gives false when the tool cannot be started. The marker holds none of
    // the texts the tests look for, so a failed run does not pass for an empty page.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("<pdftotext failed>");
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString::fromUtf8(process.readAllStandardOutput()).replace(blanks, QStringLiteral(" ")).trimmed();
}

// pdftotext may set the page counter's blanks apart or not.
QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

// dir comes first because both paths are built from it during initialisation. The folder and its
// PDFs are removed with the struct, so it has to outlive whatever reads them.
struct Printed {
    QTemporaryDir dir;
    QString pdfPath = dir.filePath(QStringLiteral("built.pdf"));
    QString printedPath = dir.filePath(QStringLiteral("printed.pdf"));
};

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed assertion
// ends just this helper; the calling test goes on to its own load check.
void print(const Printed& files, const QPageSize& paper)
{
    LocalOrderDocuments documents;
    const AppLocalizations& texts = lookupAppLocalizations(u"pl");
    const QByteArray pdf = awaitFuture(documents.buildOrderPdf(texts, longOrder(), shopProfile()));
    QFile file(files.pdfPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    // Closing flushes the buffered bytes, which pdftotext, a separate process, could not see
    // otherwise.
    file.close();

    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(files.printedPath);
    printer->setPageSize(paper);
    awaitFuture(documents.printOrder(texts, longOrder(), shopProfile(), printer));
}

TEST(OrderPrinting, OnA4ThePrintedPagesReadAsThePdfs)
{
    Printed files;
    print(files, QPageSize(QPageSize::A4));
    QPdfDocument printed;
    ASSERT_EQ(printed.load(files.printedPath), QPdfDocument::Error::None);
    ASSERT_EQ(printed.pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString built = pageText(files.pdfPath, page);
        EXPECT_EQ(pageText(files.printedPath, page), built) << "page " << page;
        EXPECT_TRUE(built.contains(QStringLiteral("Auto-Serwis Kowalczyk"))) << "the header on page " << page;
        // Without blanks the footer of page 1 reads Zamówienienr71/2: order number 7, then page 1
        // of 2.
        EXPECT_TRUE(withoutBlanks(built).contains(QStringLiteral("Zamówienienr7%1/2").arg(page)))
            << "the footer on page " << page;
    }
    EXPECT_TRUE(pageText(files.printedPath, 1).contains(QStringLiteral("Praca brutto")));
    EXPECT_FALSE(pageText(files.printedPath, 2).contains(QStringLiteral("Praca brutto"))) << "the heading once";
}

// Letter is 612 by 792 points and A4 is 595 by 842, so a page laid out for A4 is too tall for it
// and has to shrink to keep the same page breaks.
TEST(OrderPrinting, OnLetterThePageIsScaledDownAndNothingIsCut)
{
    Printed files;
    print(files, QPageSize(QPageSize::Letter));
    QPdfDocument printed;
    ASSERT_EQ(printed.load(files.printedPath), QPdfDocument::Error::None);
    ASSERT_EQ(printed.pageCount(), 2) << "pages break as in the PDF";
    // QPdfDocument counts pages from 0 and pageText() from 1, hence page + 1 below.
    for (int page = 0; page < 2; ++page) {
        const QRectF paper(QPointF(0, 0), printed.pagePointSize(page));
        EXPECT_NEAR(paper.height(), QPageSize(QPageSize::Letter).size(QPageSize::Point).height(), 1);
        // Text beyond the paper's edge can still be extracted, so its boxes are checked as well as
        // its words.
        for (const QPolygonF& box : printed.getAllText(page).bounds()) {
            EXPECT_TRUE(paper.contains(box.boundingRect())) << "page " << page + 1;
        }
        const QString text = pageText(files.printedPath, page + 1);
        EXPECT_TRUE(withoutBlanks(text).contains(QStringLiteral("Zamówienienr7%1/2").arg(page + 1)))
            << text.toStdString();
        EXPECT_EQ(text, pageText(files.pdfPath, page + 1));
    }
}

// The folder does not exist, so output cannot begin. The failure travels in the future and
// awaitFuture() throws it here.
TEST(OrderPrinting, APrinterThatCannotStartFailsAsStorage)
{
    LocalOrderDocuments documents;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QStringLiteral("/nonexistent-folder/for/sure/out.pdf"));
    EXPECT_THROW(
        awaitFuture(documents.printOrder(lookupAppLocalizations(u"pl"), longOrder(), shopProfile(), printer)),
        StorageFailure);
}

} // namespace
