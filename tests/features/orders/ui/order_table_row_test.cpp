/*
 * Checks the pieces of the order list: the status chip, its colours, the table header and the
 * table row. A fake settings repository in the container decides whether the four statuses are
 * shown or folded into open and closed, and the chip and header take their wording from that rule,
 * even while they are alive. The layout tests put header and row into one real window, resize it
 * and process events before measuring, because Qt applies layouts only when events run.
 */
#include "features/orders/ui/order_table_row.h"

#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/widget_test_window.h"
#include "features/orders/ui/order_status_chip.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "l10n/app_localizations.h"
#include "support/fake_workspace_settings_repository.h"
#include "support/wait.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class OrderListPiecesTest : public ::testing::Test {
protected:
    OrderListPiecesTest()
    {
        // Bound before anything reads the settings, so the chips and headers built by the tests
        // see the fake.
        container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider, rules);
    }

    // Saves through the notifier, as the app would, and then checks that the derived provider has
    // followed. Once this returns, widgets can be built or inspected without a further wait.
    void showStatuses(bool shown)
    {
        QFuture<void> saved = container.read(workspaceSettingsProvider).save(WorkspaceSettings{shown});
        awaitFuture(saved);
        ASSERT_EQ(container.read(showOrderStatusesProvider).state(), shown);
    }

    // The values are picked for what the tests look at: a name too long for its column, the number
    // 17 for "nr 17", and a zero total, which has to appear as "0,00" and not as an empty cell.
    static OrderSummary summary()
    {
        OrderSummary order;
        order.id = QStringLiteral("o1");
        order.number = 17;
        order.createdAt = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
        order.clientName = QStringLiteral("Anna Nowak-Wiśniewska z bardzo długim nazwiskiem firmy");
        order.vehicleTitle = QStringLiteral("Opel Astra");
        order.plate = QStringLiteral("WX 12345");
        order.totalGross = 0;
        order.status = OrderStatus::done;
        return order;
    }

    std::shared_ptr<FakeWorkspaceSettingsRepository> rules = std::make_shared<FakeWorkspaceSettingsRepository>();
    Container container;
};

TEST_F(OrderListPiecesTest, ChipNamesAndLooksFollowTheShownStatusesRule)
{
    struct Case {
        OrderStatus status;
        bool shown;
        const char* label;
        OrderStatus look;
    };
    // With statuses hidden, the three unfinished ones share one label and the look of waiting, so
    // a done order cannot be told from a waiting one. Archived keeps its own look under both rules
    // and changes only its label.
    const Case cases[] = {
        {OrderStatus::waiting, true, "Oczekuje", OrderStatus::waiting},
        {OrderStatus::inProgress, true, "W trakcie", OrderStatus::inProgress},
        {OrderStatus::done, true, "Gotowe", OrderStatus::done},
        {OrderStatus::archived, true, "W archiwum", OrderStatus::archived},
        {OrderStatus::waiting, false, "Otwarte", OrderStatus::waiting},
        {OrderStatus::inProgress, false, "Otwarte", OrderStatus::waiting},
        {OrderStatus::done, false, "Otwarte", OrderStatus::waiting},
        {OrderStatus::archived, false, "Zamknięte", OrderStatus::archived},
    };
    for (const Case& c : cases) {
        showStatuses(c.shown);
        OrderStatusChip chip(container, c.status);
        EXPECT_EQ(chip.label(), QString::fromUtf8(c.label)) << static_cast<int>(c.status) << c.shown;
        EXPECT_EQ(chip.look(), c.look) << static_cast<int>(c.status) << c.shown;
    }
}

// The colours are written as 0xAARRGGBB with full opacity. Waiting draws its border in the text
// colour, which makes it an outline; the other looks use their background colour, so their border
// cannot be seen.
TEST(OrderStatusColors, OnlyTheWaitingLookIsOutlinedInEveryTheme)
{
    struct Case {
        AppThemeName theme;
        QRgb waitingBackground, waitingText, progressBackground, doneText, archivedText;
    };
    const Case cases[] = {
        {AppThemeName::graphite, 0xFFF8F9F6, 0xFF17191A, 0xFFF0A020, 0xFFFFFFFF, 0xFF464C4F},
        {AppThemeName::navy, 0xFFF6F8FB, 0xFF101C2E, 0xFF1F62D0, 0xFFFFFFFF, 0xFF43526A},
        {AppThemeName::night, 0xFF171A1F, 0xFFECEEF1, 0xFFB9F24D, 0xFF06170F, 0xFFAEB5BF},
    };
    for (const Case& c : cases) {
        const AppPalette& palette = appPaletteFor(c.theme);
        const OrderStatusColors waiting = orderStatusColors(palette, OrderStatus::waiting);
        EXPECT_EQ(waiting.background.rgba(), c.waitingBackground);
        EXPECT_EQ(waiting.text.rgba(), c.waitingText);
        EXPECT_EQ(waiting.border, waiting.text);
        EXPECT_EQ(orderStatusColors(palette, OrderStatus::inProgress).background.rgba(), c.progressBackground);
        EXPECT_EQ(orderStatusColors(palette, OrderStatus::done).text.rgba(), c.doneText);
        EXPECT_EQ(orderStatusColors(palette, OrderStatus::archived).text.rgba(), c.archivedText);
        for (OrderStatus other : {OrderStatus::inProgress, OrderStatus::done, OrderStatus::archived}) {
            const OrderStatusColors colors = orderStatusColors(palette, other);
            EXPECT_EQ(colors.border, colors.background);
        }
    }
}

TEST_F(OrderListPiecesTest, SwitchingTheRuleRedrawsLivingChipsAndTheHeading)
{
    showStatuses(true);
    OrderStatusChip chip(container, OrderStatus::inProgress);
    OrderTableHeader header(container, true);
    header.resize(900, 40);
    EXPECT_EQ(chip.label(), QStringLiteral("W trakcie"));
    EXPECT_TRUE(header.headings().contains(QStringLiteral("Status")));

    // The chip and header built above are kept alive across the change. They are read right after
    // the save, with no event processing in between, so they must have updated by the time it is
    // done.
    showStatuses(false);
    EXPECT_EQ(chip.label(), QStringLiteral("Otwarte"));
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Otwarte"));
    EXPECT_TRUE(header.headings().contains(QStringLiteral("Stan")));
    EXPECT_FALSE(header.headings().contains(QStringLiteral("Status")));
}

TEST_F(OrderListPiecesTest, HeaderAndWideRowSwitchAtTheRowWidth)
{
    auto window = shownWindow({1000, 400});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new OrderTableHeader(container, true);
    auto* row = new OrderTableRow(container, summary(), [] {}, [] {}, true);
    layout->addWidget(header);
    layout->addWidget(row);
    layout->addStretch();

    // The first two widths are one pixel apart, to catch an off-by-one at the limit, and the
    // repeated 760 shows that the switch also works on the way back.
    for (int width : {760, 759, 760}) {
        window->resize(width, 400);
        QApplication::processEvents();
        const bool wide = width >= orderTableWideWidth;
        EXPECT_EQ(header->isBandShown(), wide) << width;
        // The narrow header does not just hide its band: its height drops to 0, so no empty strip
        // is left above the cards.
        EXPECT_EQ(header->height(), wide ? 36 : 0) << width;
        EXPECT_EQ(row->isWide(), wide) << width;
        auto* date = row->findChild<QLabel*>(QStringLiteral("orderDate"));
        ASSERT_NE(date, nullptr);
        // The label exists in both layouts and is only hidden in the narrow one, unlike a row
        // built without dates, which has no such label at all.
        EXPECT_EQ(date->isVisible(), wide) << "the narrow card never shows the date";
    }
}

TEST_F(OrderListPiecesTest, ColumnsWithoutDateKeepTheirWidthsAndLineUpWithTheRow)
{
    auto window = shownWindow({1000, 400});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new OrderTableHeader(container, false);
    auto* row = new OrderTableRow(container, summary(), [] {}, [] {}, false);
    layout->addWidget(header);
    layout->addWidget(row);
    layout->addStretch();
    QApplication::processEvents();

    // Without dates there are five headings. The status column is called "Stan" here because this
    // test leaves the settings at the fake's defaults.
    EXPECT_EQ(header->headings(), (QStringList{QStringLiteral("Numer"), QStringLiteral("Samochód"),
                                      QStringLiteral("Klient"), QStringLiteral("Stan"), QStringLiteral("Brutto, zł")}));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("orderDate")), nullptr);
    auto* amount = row->findChild<QLabel*>(QStringLiteral("orderAmount"));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), QStringLiteral("0,00"));
    // The label sits inside a cell, and it is the cell that has the column's width, so the parent
    // is measured.
    EXPECT_EQ(amount->parentWidget()->width(), 104);
    auto* print = row->findChild<QPushButton*>(QStringLiteral("orderPrint"));
    EXPECT_EQ(print->width(), 92);
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("orderNumber"))->text(), QStringLiteral("nr 17"));
}

TEST_F(OrderListPiecesTest, PrintRunsOnlyThePrintActionAndATapElsewhereOpens)
{
    auto window = shownWindow({1000, 200});
    int opened = 0;
    int printed = 0;
    auto* layout = new QVBoxLayout(window.get());
    auto* row = new OrderTableRow(container, summary(), [&] { ++opened; }, [&] { ++printed; }, true);
    layout->addWidget(row);
    layout->addStretch();
    QApplication::processEvents();

    // The button lies inside the row that opens the order, so its click must stop there; otherwise
    // one press would both print and open.
    QTest::mouseClick(row->findChild<QPushButton*>(QStringLiteral("orderPrint")), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(opened, 0);
    // The client label has no action of its own: a click on it has to reach the row, and it leaves
    // the print count where it was.
    QTest::mouseClick(row->findChild<ElidedLabel*>(QStringLiteral("orderClient")), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(printed, 1);
}

TEST_F(OrderListPiecesTest, LongTextsStayOnOneLineInBothLayouts)
{
    auto window = shownWindow({1000, 400});
    auto* layout = new QVBoxLayout(window.get());
    auto* row = new OrderTableRow(container, summary(), [] {}, [] {}, true);
    layout->addWidget(row);
    layout->addStretch();
    QApplication::processEvents();
    const int wideHeight = row->height();
    auto* client = row->findChild<ElidedLabel*>(QStringLiteral("orderClient"));
    EXPECT_EQ(client->shownLines().size(), 1);
    // Both checks are needed: a single line alone would also hold for a name that fits, while
    // being elided proves that the text was really too long.
    EXPECT_TRUE(client->isElided()) << "the name is cut, not wrapped";
    EXPECT_EQ(wideHeight, 50);

    window->resize(320, 400);
    QApplication::processEvents();
    EXPECT_FALSE(row->isWide());
    EXPECT_EQ(client->shownLines().size(), 1);
    // The narrow card has no fixed height to compare with, so it is checked against its own size
    // hint: neither squeezed nor stretched by the layout.
    EXPECT_EQ(row->height(), row->sizeHint().height());
}

TEST_F(OrderListPiecesTest, NarrowWindowIsNotHeldWideAndKeepsEveryCellInsideTheRow)
{
    auto window = shownWindow({1000, 400});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new OrderTableHeader(container, true);
    auto* row = new OrderTableRow(container, summary(), [] {}, [] {}, true);
    layout->addWidget(header);
    layout->addWidget(row);
    layout->addStretch();
    QApplication::processEvents();

    // The widths go up as well as down, since a minimum width left over from the wide layout would
    // show only when the window shrinks again after 1000.
    for (int width : {500, 320, 759, 1000, 400}) {
        window->resize(width, 400);
        QApplication::processEvents();
        // A layout does not let its window get smaller than the minimum its widgets ask for, so a
        // header that kept its wide columns would stop the resize short of the requested width.
        EXPECT_EQ(window->width(), width) << "the header's columns held the window wide";
        EXPECT_EQ(row->width(), width);
        for (const char* name : {"orderPrint", "orderAmount", "orderNumber"}) {
            auto* cell = row->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_TRUE(cell->isVisible()) << name << " at " << width;
            // A cell's position is relative to its own parent, so it is mapped into the row's
            // coordinates before the two rectangles are compared.
            const QRect inRow(cell->mapTo(row, QPoint(0, 0)), cell->size());
            EXPECT_TRUE(row->rect().contains(inRow)) << name << " at " << width << " lies outside the row";
        }
    }
}

TEST_F(OrderListPiecesTest, EveryHeadingShowsWhole)
{
    for (bool dates : {true, false}) {
        auto window = shownWindow({1000, 200});
        auto* layout = new QVBoxLayout(window.get());
        auto* header = new OrderTableHeader(container, dates);
        layout->addWidget(header);
        layout->addStretch();
        QApplication::processEvents();
        const QList<AppTableHeading*> headings = header->findChildren<AppTableHeading*>();
        // The date column is the only difference between the two headers: six headings with it,
        // five without.
        ASSERT_EQ(headings.size(), dates ? 6 : 5);
        for (AppTableHeading* heading : headings) {
            // elidedText returns the text unchanged when it fits the given width, so any
            // difference from the label means that the heading is cut.
            const QString shown = heading->fontMetrics().elidedText(heading->label(), Qt::ElideRight, heading->width());
            EXPECT_EQ(shown, heading->label()) << heading->width();
        }
    }
}

} // namespace
