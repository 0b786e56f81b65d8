/*
 * Builds order PDFs and reads them back with the command line tools pdftotext, pdfinfo and
 * pdffonts, which have to be installed for these tests. The bytes from build() go through
 * readPdf(), which writes them to a temporary file, runs the tools and collapses the blanks, and
 * the expectations then look for pieces of text in the result. Amounts are kept in hundredths and
 * printed with a comma, so 15000 reads 150,00. The tests share one full order and one shop profile
 * and change only what each of them is about.
 */
#include "features/printing/ui/local_order_documents.h"

#include "core/app_failure.h"
#include "core/money.h"
#include "features/orders/domain/order_totals.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every vehicle detail is set, so a test that wants one absent has to take it away. With VAT at
// 2300 basis points, that is 23%, the first item's gross of 15000 + 22000 = 37000 has a net of
// 37000 / 1.23 = 30081. Its last amount, 18000, enters none of the printed figures.
Order fullOrder()
{
    Order order;
    order.id = QStringLiteral("order-1");
    order.number = 42;
    // Local time keeps the printed day at 5 March in whatever time zone the tests run.
    order.createdAt = QDateTime(QDate(2025, 3, 5), QTime(9, 30), Qt::LocalTime);
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Łukasz Żółkiewski"), QStringLiteral("600100200")};
    order.vehicle = Vehicle{QStringLiteral("v1"),   QStringLiteral("Škoda"),        QStringLiteral("Octavia"),
                            QStringLiteral("WZ 12345"), QStringLiteral("TMBJJ7NE8J0123456"), 2018,
                            QStringLiteral("1.6 TDI"), QStringLiteral("85 kW")};
    order.mileage = 123456;
    order.vatBasisPoints = 2300;
    order.items = {
        OrderItem{QStringLiteral("i1"), QStringLiteral("Wymiana oleju"), 15000, 22000, 18000},
        OrderItem{QStringLiteral("i2"), QStringLiteral("Замена колодок"), 20000, 0, 0},
    };
    return order;
}

// The agreement's title and text are left unset, so documents print the Polish default unless a
// test stores its own.
WorkspaceProfile shopProfile()
{
    WorkspaceProfile profile;
    profile.companyName = QStringLiteral("Auto-Serwis Kowalczyk");
    profile.companyAddress = QStringLiteral("ul. Źródlana 7, Łódź");
    profile.companyPhone = QStringLiteral("421234567");
    return profile;
}

// What a reader of the PDF gets out of it.
struct PdfReading {
    QString text;  // white space collapsed to single blanks
    QString info;  // pdfinfo's report
    QString fonts; // pdffonts' report
};

// A tool that cannot start, runs longer than 30 seconds or ends with an error gives a text in
// angle brackets. It turns up in the message of the expectation that misses its text, together
// with what the tool complained about.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page limits the text alone; info and fonts describe the whole file. A file that cannot be
// written gives an empty reading.
PdfReading readPdf(const QByteArray& pdf, std::optional<int> page = std::nullopt)
{
    // The directory is removed when the function returns, so the tools have to be done by then.
    // runTool() waits for each of them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    // Closing writes out what is still buffered; without it the tools could find a shortened file.
    file.close();
    QStringList arguments;
    if (page) {
        arguments << QStringLiteral("-f") << QString::number(*page) << QStringLiteral("-l") << QString::number(*page);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    PdfReading reading;
    // The layout mode keeps each printed line together, columns side by side.
    reading.text = runTool(QStringLiteral("pdftotext"),
                           arguments + QStringList{QStringLiteral("-layout"), path, QStringLiteral("-")})
                       .replace(blanks, QStringLiteral(" "));
    reading.info = runTool(QStringLiteral("pdfinfo"), {path}).replace(blanks, QStringLiteral(" "));
    // The line breaks stay in this report, so that a pattern can match the columns of one font's
    // row.
    reading.fonts = runTool(QStringLiteral("pdffonts"), {path});
    return reading;
}

// Waits for the result while documents still exists, since the work belongs to that local object.
QByteArray build(const Order& order, const WorkspaceProfile& profile, QStringView language = u"pl")
{
    LocalOrderDocuments documents;
    return awaitFuture(documents.buildOrderPdf(lookupAppLocalizations(language), order, profile));
}

// Removing plain blanks is enough, as readPdf() has already turned all other white space into
// them.
QString withoutBlanks(QString text)
{
    return text.remove(u' ');
}

// Goes on after a missing part, so one run reports all of them along with the text that was read.
void expectAllIn(const QString& text, const QStringList& expected)
{
    for (const QString& part : expected) {
        EXPECT_TRUE(text.contains(part)) << "missing: " << part.toStdString() << "\nin: " << text.toStdString();
    }
}

void expectNoneIn(const QString& text, const QStringList& unexpected)
{
    for (const QString& part : unexpected) {
        EXPECT_FALSE(text.contains(part)) << "present: " << part.toStdString() << "\nin: " << text.toStdString();
    }
}

TEST(LocalOrderDocumentsTest, EachLanguagePrintsItsTextsAroundTheStoredDataAndThePolishDefaultAgreement)
{
    // Both discounts apply to the sums, not to the item rows: work 35000 less 5% is 33250, parts
    // 22000 less 10% is 19800, and the gross of 53050 has a net of 43130.
    Order order = fullOrder();
    order.discountPercent = 10;
    order.workDiscountPercent = 5;
    // These must read the same in every language: the customer's data, the items, the amounts and
    // the agreement, which stays Polish even in a Russian or Ukrainian document.
    const QStringList stored{
        QStringLiteral("Auto-Serwis Kowalczyk ul. Źródlana 7, Łódź, 421234567"),
        QStringLiteral("Łukasz Żółkiewski"),
        QStringLiteral("600100200"),
        QStringLiteral("Škoda Octavia"),
        QStringLiteral("WZ 12345"),
        QStringLiteral("TMBJJ7NE8J0123456"),
        QStringLiteral("2018"),
        QStringLiteral("1.6 TDI"),
        QStringLiteral("85 kW"),
        QStringLiteral("123456 km"),
        QStringLiteral("1 Wymiana oleju 150,00 220,00 300,81 370,00"),
        QStringLiteral("2 Замена колодок 200,00 0,00 162,60 200,00"),
        QStringLiteral("332,50 198,00 431,30 530,50"),
        QStringLiteral("Porozumienie dotyczące współpracy w przypadku stwierdzenia problemów po naprawie lub "
                       "serwisie samochodu"),
        QStringLiteral("poinformować warsztat (Auto-Serwis Kowalczyk) o wszelkich usterkach"),
    };
    // The footer with the page counter has to be the last entry of texts, because the loop takes
    // that one out and compares it without blanks.
    const struct {
        const char* language;
        QStringList texts;
    } cases[] = {
        {"pl",
         {"Klient", "Samochód", "Marka i model Škoda Octavia", "Numer rejestr. WZ 12345", "VIN TMBJJ7NE8J0123456",
          "Rok produkcji 2018", "Silnik 1.6 TDI", "Moc silnika 85 kW", "Przebieg 123456 km",
          "Zamówienie nr 42 Data: 5.03.2025", "# Praca Praca brutto Części brutto Netto Brutto",
          "Razem 350,00 220,00 463,41 570,00", "Po rabacie: praca 5%, części 10%",
          "Zamówienie nr 42 1/1"}},
        {"ru",
         {"Клиент", "Машина", "Марка и модель Škoda Octavia", "Рег. номер WZ 12345", "VIN TMBJJ7NE8J0123456",
          "Год выпуска 2018", "Двигатель 1.6 TDI", "Мощность 85 kW", "Пробег 123456 km",
          "Заказ № 42 Дата: 05.03.2025", "# Работа Работа брутто Запчасти", "Нетто Брутто",
          "Итого 350,00 220,00 463,41 570,00", "Со скидкой: работа 5%, запчасти 10%",
          "Заказ № 42 1/1"}},
        {"uk",
         {"Клієнт", "Автомобіль", "Марка і модель Škoda Octavia", "Реєстр. номер WZ 12345", "VIN TMBJJ7NE8J0123456",
          "Рік випуску 2018", "Двигун 1.6 TDI", "Потужність 85 kW", "Пробіг 123456 km",
          "Замовлення № 42 Дата: 05.03.2025", "# Робота Робота брутто Запчастини", "Нетто Брутто",
          "Разом 350,00 220,00 463,41 570,00", "Зі знижкою: робота 5%, запчастини", "Замовлення № 42 1/1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const PdfReading reading = readPdf(build(order, shopProfile(), QString::fromLatin1(c.language)));
        expectAllIn(reading.text, stored);
        // A copy, as the cases are constant and the last entry is about to be changed.
        QStringList texts = c.texts;
        // The page counter's blanks are too narrow for the text reader to keep.
        texts.last() = withoutBlanks(texts.last());
        expectAllIn(reading.text, texts.mid(0, texts.size() - 1));
        expectAllIn(withoutBlanks(reading.text), {texts.last()});
    }
}

TEST(LocalOrderDocumentsTest, TheFileIsATitledA4PdfThatEmbedsBothRobotoFaces)
{
    Order order = fullOrder();
    // An order without a number is titled with 0, so the title never ends in a bare number sign.
    order.number.reset();

    const PdfReading reading = readPdf(build(order, shopProfile(), u"uk"));

    expectAllIn(reading.info, {"Title: Замовлення № 0", "(A4)", "Pages: 1"});
    // The columns are name, type, encoding and embedded, so the first yes says that the font is in
    // the file. The pattern is not tied to the start of a row, which lets a subset prefix stand
    // before the name.
    static const QRegularExpression embedded(QStringLiteral("Roboto-(Regular|Bold) +CID TrueType +Identity-H +yes"));
    EXPECT_EQ(reading.fonts.count(embedded), 2) << reading.fonts.toStdString();
}

TEST(LocalOrderDocumentsTest, TheTotalsRowIsUndiscountedAndADiscountRowNamesOnlyTheDiscountsGiven)
{
    Order order = fullOrder();
    // One item is work alone and the other parts alone, so each discount moves a single column and
    // cannot hide behind the other.
    order.items = {OrderItem{QStringLiteral("a"), QStringLiteral("Robocizna"), 10000, 0, 0},
                   OrderItem{QStringLiteral("b"), QStringLiteral("Filtr"), 0, 20000, 15000}};
    // At 5% on work, 10000 becomes 9500 and parts stay at 20000; the gross of 29500 has a net of
    // 23984. With both discounts the gross is 27500 and the net 22358.
    const struct {
        qint64 parts;
        qint64 work;
        QString discountRow;  // empty: none
    } cases[] = {
        {0, 0, QString()},
        {10, 0, QStringLiteral("Po rabacie 10% na części 100,00 180,00 227,64 280,00")},
        {0, 5, QStringLiteral("Po rabacie 5% na pracę 95,00 200,00 239,84 295,00")},
        {10, 5, QStringLiteral("Po rabacie: praca 5%, części 10% 95,00 180,00 223,58 275,00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discountRow.toStdString());
        order.discountPercent = c.parts;
        order.workDiscountPercent = c.work;
        const QString text = readPdf(build(order, shopProfile())).text;
        // The same row in each case: the totals before discount must not move when a discount is
        // given.
        expectAllIn(text, {"Razem 100,00 200,00 243,90 300,00"});
        if (c.discountRow.isEmpty()) {
            expectNoneIn(text, {"Po rabacie"});
        } else {
            expectAllIn(text, {c.discountRow});
        }
    }
}

TEST(LocalOrderDocumentsTest, LineNetsAreRoundedEachWhileTheTotalNetIsTheNetOfTheTotal)
{
    Order order = fullOrder();
    // A gross of 100 has a net of 81.3, rounded to 81, so the two lines add up to 162. The total
    // is worked out from 200 / 1.23 = 162.6 and prints 163, one more than the sum of the lines.
    order.items = {OrderItem{QStringLiteral("a"), QStringLiteral("Podkładka"), 0, 100, 0},
                   OrderItem{QStringLiteral("b"), QStringLiteral("Nakrętka"), 0, 100, 0}};

    expectAllIn(readPdf(build(order, shopProfile())).text,
                {"1 Podkładka 0,00 1,00 0,81 1,00", "2 Nakrętka 0,00 1,00 0,81 1,00", "Razem 0,00 2,00 1,63 2,00"});
}

TEST(LocalOrderDocumentsTest, AbsentDetailsAreLeftOutAndAStoredAgreementPrintsAsStored)
{
    Order order = fullOrder();
    order.vehicle = Vehicle{QStringLiteral("v2"), QStringLiteral("Fiat"), QStringLiteral("Panda"),
                            QStringLiteral("KR 9F123"), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    order.mileage.reset();
    WorkspaceProfile profile = shopProfile();
    profile.companyPhone.reset();
    // Stored but empty, so no title is printed at all; leaving it unset would bring the default
    // one back.
    profile.agreementTitle = QString();
    profile.agreementText = QStringLiteral("Pierwszy akapit.\n   \nDrugi akapit,\nw dwóch liniach.\n\t\nTrzeci akapit.");

    const QString text = readPdf(build(order, profile)).text;

    // The address runs straight into the next heading, which shows that neither the phone nor the
    // comma before it was left behind. Paragraph and line breaks read as single blanks here.
    expectAllIn(text, {"Marka i model Fiat Panda", "Numer rejestr. KR 9F123", "Łódź Klient",
                       "Pierwszy akapit. Drugi akapit, w dwóch liniach. Trzeci akapit."});
    expectNoneIn(text, {"VIN", "Rok produkcji", "Silnik", "Moc silnika", "Przebieg", "Łódź,", "Porozumienie"});
}

TEST(LocalOrderDocumentsTest, ALongOrderContinuesWithHeaderAndFooterButWithoutTheTableHeading)
{
    Order order = fullOrder();
    order.items.clear();
    // Forty rows are too many for one page, so the table breaks and its end, the totals and the
    // agreement land on the second.
    for (int i = 1; i <= 40; ++i) {
        order.items.append(OrderItem{QString::number(i), QStringLiteral("Pozycja numer %1").arg(i), 1000, 500, 0});
    }
    const QByteArray pdf = build(order, shopProfile());

    const PdfReading first = readPdf(pdf, 1);
    const PdfReading second = readPdf(pdf, 2);

    // The page count is that of the whole file, although only the first page's text was read.
    expectAllIn(first.info, {"Pages: 2"});
    expectAllIn(withoutBlanks(first.text), {"Zamówienienr421/2"});
    expectAllIn(second.text, {"Auto-Serwis Kowalczyk ul. Źródlana 7, Łódź, 421234567",
                              "40 Pozycja numer 40 10,00 5,00 12,20 15,00", "Razem 400,00 200,00 487,80 600,00"});
    expectAllIn(withoutBlanks(second.text), {"Zamówienienr422/2"});
    // The blank after the 1 matters: without it the search would also find items 10 to 19.
    expectNoneIn(second.text, {"Praca brutto", "Pozycja numer 1 "});
}

TEST(LocalOrderDocumentsTest, TheLargestAmountsStayOnOneLineAndTheTextReadsBackInPlainLetters)
{
    Order order = fullOrder();
    order.discountPercent = 10;
    order.items.clear();
    // Each row's gross of 1999999998 still fits in 32 bits, but the six rows together come to
    // 11999999988, which needs 64.
    const qint64 largest = 999999999;
    for (int i = 1; i <= 6; ++i) {
        order.items.append(OrderItem{QString::number(i), QStringLiteral("Wymiana filtra oleju"), largest, largest, 0});
    }
    // The expected sums come from the same domain functions the app uses, so this test is about
    // layout: a figure broken over two lines would not be found in one piece.
    const OrderTotals plain = calculateOrderTotals(0, order.items, order.vatBasisPoints, 0);
    const OrderTotals discounted = calculateOrderTotals(10, order.items, order.vatBasisPoints, 0);
    const QString lineNet = formatMoney(netFromGross(2 * largest, order.vatBasisPoints));
    for (const char16_t* language : {u"pl", u"ru"}) {
        const QString text = readPdf(build(order, shopProfile(), language)).text;
        expectAllIn(text, {QStringLiteral("6 Wymiana filtra oleju 9999999,99 9999999,99 %1 19999999,98").arg(lineNet),
                              QStringLiteral("%1 %2 %3 %4").arg(formatMoney(plain.workGross), formatMoney(plain.partsGross),
                                  formatMoney(plain.totalNet), formatMoney(plain.totalGross)),
                              QStringLiteral("%1 %2 %3").arg(formatMoney(discounted.partsAfterDiscount),
                                  formatMoney(discounted.totalNet), formatMoney(discounted.totalGross))});
        // These are the single characters for the joined letters fi and fl. If the font merged
        // them, a search of the PDF for filtra would find nothing.
        expectNoneIn(text, {QStringLiteral("\uFB01"), QStringLiteral("\uFB02")});
    }
}

TEST(LocalOrderDocumentsTest, AnAgreementEndingJustAboveTheBottomMarginAddsNoEmptyPage)
{
    // Each pair ends the last paragraph so close to the bottom margin that only the space
    // below it would still spill over.
    const struct {
        // The pairs depend on the font sizes and spacing of the document. After a change of layout
        // they no longer end at the margin and have to be found again, or the test stops testing
        // the edge.
        int items;
        int paragraphs;
    } cases[] = {{0, 27}, {5, 20}, {10, 13}};
    static const QRegularExpression pagesLine(QStringLiteral("Pages: (\\d+)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, " << c.paragraphs << " paragraphs");
        Order order = fullOrder();
        order.items.clear();
        for (int i = 1; i <= c.items; ++i) {
            order.items.append(OrderItem{QString::number(i), QStringLiteral("Pozycja"), 1000, 0, 0});
        }
        WorkspaceProfile profile = shopProfile();
        QStringList paragraphs;
        for (int i = 1; i <= c.paragraphs; ++i) {
            paragraphs.append(QStringLiteral("Akapit %1.").arg(i));
        }
        profile.agreementText = paragraphs.join(QStringLiteral("\n\n"));

        const QByteArray pdf = build(order, profile);
        // The count is read from the file, not expected as a number; what matters is what stands
        // on the last page.
        const int pages = pagesLine.match(readPdf(pdf).info).captured(1).toInt();

        // A needless page would come last and lack this paragraph. The full stop keeps Akapit 2
        // from matching Akapit 27.
        expectAllIn(readPdf(pdf, pages).text, {QStringLiteral("Akapit %1.").arg(c.paragraphs)});
    }
}

TEST(LocalOrderDocumentsTest, AFontThatCannotBeReadFailsAsStorage)
{
    // Only the second path is missing, so the failure must be noticed even though the first font
    // can be read.
    LocalOrderDocuments documents(DocumentFontAssets{QStringLiteral(":/fonts/Roboto-Regular.ttf"),
                                                     QStringLiteral("/nonexistent/Roboto-Bold.ttf")});
    try {
        // The failure travels through the future and is thrown again while waiting for it. An
        // exception of another type is not caught here and fails the test.
        awaitFuture(documents.buildOrderPdf(lookupAppLocalizations(u"pl"), fullOrder(), shopProfile()));
        FAIL() << "the build succeeded";
    } catch (const StorageFailure& failure) {
        // The message starts in Russian although the document was asked for in Polish, and it
        // names the file that could not be read.
        EXPECT_TRUE(failure.message().startsWith(QStringLiteral("Не удалось сформировать PDF: ")));
        EXPECT_TRUE(failure.message().contains(QStringLiteral("/nonexistent/Roboto-Bold.ttf")));
    }
}

}  // namespace
