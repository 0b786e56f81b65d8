/*
 * Drives the order editor as a user does, in a real window, with real clicks and keys over fake
 * repositories. The fixture builds a container of fakes, a router and a window around the router's
 * view; open goes to an order's address and waits for its editor. Tests then resize, type or save,
 * let the event loop run, and measure what is shown or read what the fake repository received.
 * Fonts, theme and language belong to the whole process, so tests that need a certain look apply
 * it themselves and those that switch language end in Polish.
 */
#include "features/orders/ui/order_editor.h"

#include "app/app_router.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "core/container.h"
#include "core/enum_names.h"
#include "core/money.h"
#include "core/text_rules.h"
#include "core/widgets/app_table.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/suggestion_text_field.h"
#include "core/widgets/widget_test_window.h"
#include "features/orders/domain/order_editor_figures.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/ui/order_editor_parts.h"
#include "features/orders/ui/order_form_page.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/each_language.h"
#include "support/fake_order_form_preference.h"
#include "support/frame_fakes.h"
#include "support/shown_text.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

Order storedOrder()
{
    // The id is what the address /orders/o1 finds. One line of 100,00 work and no discount keeps
    // the totals easy to follow: what is typed into the work input is the order's gross total.
    Order order;
    order.id = QStringLiteral("o1");
    order.number = 12;
    order.createdAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
    order.client = Client{QStringLiteral("c1"), QStringLiteral("Anna"), QStringLiteral("600")};
    order.vehicle.id = QStringLiteral("v1");
    order.vehicle.brand = QStringLiteral("Opel");
    order.vehicle.model = QStringLiteral("Astra");
    order.vehicle.plate = QStringLiteral("WX1");
    order.vatBasisPoints = 2300;
    order.items = {OrderItem{QStringLiteral("i1"), QStringLiteral("Olej"), 10000, 0, 0}};
    return order;
}

// An order of lines at the largest amount an input accepts, in every input.
Order largestOrder(int lines)
{
    Order order = storedOrder();
    // Another id than storedOrder's, as both orders lie in the same fake repository.
    order.id = QStringLiteral("o9");
    order.items.clear();
    for (int i = 1; i <= lines; ++i) {
        order.items.append(OrderItem{QStringLiteral("l%1").arg(i), QStringLiteral("Wymiana filtra %1").arg(i),
            largestMoneyAmount, largestMoneyAmount, largestMoneyAmount});
    }
    return order;
}

// What the user sees of an input's text: its advance in the input's font (and 1 px for the
// cursor) against the contents rect that the style leaves inside its frame and padding, less
// the line edit's own 2 px at each side; focused or not, as the two differ in the frame.
bool showsWhole(const QLineEdit* edit)
{
    for (const bool focused : {false, true}) {
        QStyleOptionFrame option;
        // The option is filled by hand because QLineEdit's own initStyleOption is protected. This
        // also lets both focus states be measured without moving the real focus.
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        option.state |= QStyle::State_Sunken;
        if (focused) {
            option.state |= QStyle::State_HasFocus;
        }
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins());
        // The text's advance is a fraction of a pixel exact, so nothing is lost to rounding before
        // the comparison with the whole pixels of the contents.
        const double needed = QFontMetricsF(edit->font()).horizontalAdvance(edit->text()) + 1;
        if (needed > contents.width() - 4) {
            return false;
        }
    }
    return true;
}

// A figure is drawn whole in its cell: a plain label when its text fits, a fitted label when it
// need not shrink below a readable size.
bool figureFits(const QWidget* cell)
{
    if (const auto* fitted = qobject_cast<const FittedLabel*>(cell)) {
        return fitted->scale() >= 0.8;
    }
    const auto* label = qobject_cast<const QLabel*>(cell);
    // A widget that is neither kind of label counts as not fitting, so a wrong cell fails the test
    // instead of passing unseen.
    return label != nullptr && label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

QString textOf(const QWidget* cell)
{
    // Reads the text the label was given, not what is painted, so a figure is found even when it
    // is drawn too small or cut. Other widgets read as empty.
    if (const auto* fitted = qobject_cast<const FittedLabel*>(cell)) {
        return fitted->text();
    }
    const auto* label = qobject_cast<const QLabel*>(cell);
    return label != nullptr ? label->text() : QString();
}

// The cells under the widget that show these figures, in the order of the figures.
QList<QWidget*> figureCells(const QWidget* parent, const QStringList& figures)
{
    QList<QWidget*> cells;
    const QList<QWidget*> all = parent->findChildren<QWidget*>();
    for (const QString& figure : figures) {
        for (QWidget* cell : all) {
            // A cell already taken is passed over, so equal figures find different cells: with the
            // largest amount in every input the work, part and cost sums read the same. A figure
            // found nowhere is left out, and the list is then shorter than the figures.
            if (cell->isVisible() && !cells.contains(cell) && textOf(cell) == figure) {
                cells << cell;
                break;
            }
        }
    }
    return cells;
}

// The widget lies whole inside the view of every scroll area around it.
bool inView(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        // A scroll area's content hangs below its viewport, so an ancestor whose parent is a
        // scroll area with that very viewport is where the clipping happens. The walk goes on
        // upwards, since areas can be nested.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up) {
            if (!up->rect().contains(QRect(widget->mapTo(up, QPoint(0, 0)), widget->size()))) {
                return false;
            }
        }
    }
    return widget->isVisible();
}

int rightIn(const QWidget* widget, const QWidget* area)
{
    // Inputs, headings and sums have different parents; mapped into one area their right edges can
    // be compared. The area must be an ancestor of the widget, as mapTo demands.
    return widget->mapTo(area, QPoint(widget->width(), 0)).x();
}

// Holds the whole program frame for one test, built anew each time. The bindings and the stored
// order are in place before the router is created, so the pages it makes meet the fakes from the
// start.
class OrderEditorWidgetTest : public ::testing::Test {
protected:
    // The fakes are built from the container, so the container has to be declared before them.
    OrderEditorWidgetTest() : fakes(container)
    {
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        container.bind<OrderFormPreference>(orderFormPreferenceProvider, preference);
        fakes.orders->orders.append(storedOrder());
        router = createAppRouter(WorkspaceReady{}, container);
        window = shownWindow({1300, 900});
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the view to the layout makes it a child of the window.
        layout->addWidget(router->view());
    }
    ~OrderEditorWidgetTest() override
    {
        // Left to themselves, members die in reverse order, the window first, and it would delete
        // the router's view as its child while the router still lives. So the router goes first.
        router.reset();
        window.reset();
    }

    OrderEditor* open(const QString& location)
    {
        // Arriving at the page is not enough: its editor is null until the order is loaded. The
        // page is looked up again in each round of the wait. When no editor comes, null is
        // returned, and the callers assert on it before use.
        EXPECT_TRUE(awaitFuture(router->go(location)));
        OrderEditor* editor = nullptr;
        waitUntil([&] {
            auto* page = dynamic_cast<OrderFormPage*>(router->currentPage());
            editor = page != nullptr ? page->editor() : nullptr;
            return editor != nullptr;
        });
        return editor;
    }

    // The editor takes the window's width beside the menu, whose kind follows the window.
    void resizeEditorTo(OrderEditor* editor, int width)
    {
        for (int attempt = 0; attempt < 4 && editor->width() != width; ++attempt) {
            // Adds the missing width to the window: an editor of 1000 px that should have 1100
            // widens the window by 100. If the menu then changes its kind the editor is off again,
            // and the next attempt corrects it.
            window->resize(window->width() + width - editor->width(), 900);
            QApplication::processEvents();
        }
        // A failed ASSERT leaves only this helper and not the test that called it, so the test
        // goes on with the width it got.
        ASSERT_EQ(editor->width(), width);
    }

    // The items area takes the width (the editor's width less its margins and panel).
    void resizeItemsTo(OrderEditor* editor, int width)
    {
        auto* items = editor->findChild<QWidget*>(QStringLiteral("orderItemsArea"));
        // Coming from a narrow window.
        window->resize(400, 900);
        // The shrunken window must be laid out before the first measurement, or the loop would
        // start from the old width. Starting narrow makes the outcome independent of the width the
        // previous case left.
        QApplication::processEvents();
        // The menu beside the editor changes its kind with the window's width.
        for (int attempt = 0; attempt < 10 && items->width() != width; ++attempt) {
            window->resize(window->width() + width - items->width(), 900);
            QApplication::processEvents();
        }
        ASSERT_EQ(items->width(), width) << "window " << window->width() << ", editor " << editor->width();
    }

    void showDetails(OrderEditor* editor, bool shown)
    {
        // A click toggles, so it is sent only when the state differs; otherwise asking for what is
        // already shown would turn it off.
        if (editor->controller().showDetails() != shown) {
            QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("orderDetailsSwitch")), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return editor->controller().showDetails() == shown; }));
        }
        // Runs even when nothing was clicked, so the caller can measure a settled layout either
        // way.
        QApplication::processEvents();
    }

    bool isShown(const QString& name) { return shownChild<QWidget>(window.get(), name) != nullptr; }

    Container container;
    FrameFakes fakes;
    // The test keeps its own hold on the object the container was given, to set or read what the
    // details switch stores.
    std::shared_ptr<FakeOrderFormPreference> preference = std::make_shared<FakeOrderFormPreference>();
    std::unique_ptr<AppRouter> router;
    std::unique_ptr<QWidget> window;
};

TEST_F(OrderEditorWidgetTest, ArrangementAndActionsFollowTheEditorsWidth)
{
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    struct Case {
        int width;
        OrderEditorArrangement arrangement;
        bool rail;
        bool barSave;
        bool barFinish;
        bool narrowFinish;
    };
    // Each limit is tried at its first width and one pixel below. Save sits in the bar whenever
    // the rail is gone, while finishing has its own place in each arrangement: in the bar at
    // medium width, apart from it when narrow.
    const Case cases[] = {
        {orderEditorWideWidth, OrderEditorArrangement::wide, true, false, false, false},
        {orderEditorWideWidth - 1, OrderEditorArrangement::medium, false, true, true, false},
        {orderEditorMediumWidth, OrderEditorArrangement::medium, false, true, true, false},
        {orderEditorMediumWidth - 1, OrderEditorArrangement::narrow, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resizeEditorTo(editor, c.width);
        EXPECT_EQ(editor->arrangement(), c.arrangement);
        EXPECT_EQ(isShown(QStringLiteral("orderRail")), c.rail);
        EXPECT_EQ(isShown(QStringLiteral("orderSaveBar")), c.barSave);
        EXPECT_EQ(isShown(QStringLiteral("orderFinishBar")), c.barFinish);
        EXPECT_EQ(isShown(QStringLiteral("orderFinishNarrow")), c.narrowFinish);
    }
}

// A crafted workspace can hold texts of megabytes; the editor opens with their starts shown and
// lays out no more of any of them than a screen can show. Locked (done) and editable alike.
TEST_F(OrderEditorWidgetTest, MegabyteTextsOpenWithTheirStartsAndOnlyThoseLaidOut)
{
    // This is the value the details switch writes, set before the editor is opened.
    preference->stored = true;
    const QString tail = QStringLiteral("x").repeated(1'000'000);
    for (const OrderStatus status : {OrderStatus::waiting, OrderStatus::done}) {
        SCOPED_TRACE(enumName(status).toStdString());
        // A reference into the fake repository, so the changes are in place before the order is
        // opened below.
        Order& order = fakes.orders->orders.first();
        order.status = status;
        order.client.name = QStringLiteral("Anna ") + tail;
        order.vehicle.brand = QStringLiteral("Opel ") + tail;
        order.note = QStringLiteral("Uwaga ") + tail;
        order.items.first().title = QStringLiteral("Olej ") + tail;
        OrderEditor* editor = open(QStringLiteral("/orders/o1"));
        ASSERT_NE(editor, nullptr);
        resizeEditorTo(editor, 1300);
        QApplication::processEvents();
        const LongestShownText longest = longestShownText(editor);
        // Looks at every text under the editor at once and names the widget with the longest, so a
        // new label that takes a stored text unshortened is caught here too.
        EXPECT_LE(longest.length, shownTextLimit + 1) << longest.widget.toStdString();

        const auto* card = shownChild<OrderRecordCard>(window.get(), QStringLiteral("orderClientCard"));
        ASSERT_NE(card, nullptr);
        const auto* name = card->findChild<ElidedLabel*>(QStringLiteral("recordTitle"));
        ASSERT_NE(name, nullptr);
        ASSERT_FALSE(name->shownLines().isEmpty());
        // The name wraps over the card's lines: the start reads on across them.
        EXPECT_TRUE(name->shownLines().join(u' ').startsWith(QStringLiteral("Anna x")))
            << name->shownLines().join(u'|').toStdString();
        EXPECT_TRUE(name->isElided());
        // Leaves the order, so the second round opens it again, now done.
        ASSERT_TRUE(awaitFuture(router->go(QStringLiteral("/orders"))));
    }
}

TEST_F(OrderEditorWidgetTest, NewOrderOffersNoPrintNoDeleteAndHintsWhatFinishingNeeds)
{
    OrderEditor* editor = open(QStringLiteral("/orders/new"));
    ASSERT_NE(editor, nullptr);
    resizeEditorTo(editor, 1300);
    // These actions need a stored order, or one ready to be finished. At 1300 px the rail is the
    // place where they would show.
    for (const char* name : {"orderPrintRail", "orderDeleteRail", "orderPrintBar", "orderDeleteBar", "orderFinishRail"}) {
        EXPECT_FALSE(isShown(QString::fromLatin1(name))) << name;
    }
    auto* hint = shownChild<OrderFinishHint>(window.get(), QStringLiteral("orderFinishHint"));
    ASSERT_NE(hint, nullptr);
    // A new order lacks all three conditions, so the hint names each. The comparison is of whole
    // lines in Polish, order included.
    EXPECT_EQ(hint->shownLines(), (QStringList{QString::fromUtf8("Aby zakończyć zlecenie:"),
                                      QString::fromUtf8("– wybierz samochód"), QString::fromUtf8("– wybierz klienta"),
                                      QString::fromUtf8("– dodaj co najmniej jedną pozycję")}));
    EXPECT_FALSE(isShown(QStringLiteral("orderStatusChip")));
}

TEST_F(OrderEditorWidgetTest, TheDetailsSwitchTurnsANarrowTableIntoCardsAndAKeystrokeMovesTheTotals)
{
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    auto* items = editor->findChild<QWidget*>(QStringLiteral("orderItemsArea"));
    // A 700 px wide items area: wide enough for the table without the cost column only.
    resizeEditorTo(editor, 700 + 48 + 2);
    const int itemsWidth = items->width();
    // The test rests on lying between the two limits: the table fits now, but no longer fits once
    // the details add the cost column. Should the limits move, these lines fail before the switch
    // is blamed.
    ASSERT_GE(itemsWidth, orderItemsTableWidth);
    ASSERT_LT(itemsWidth, orderItemsTableWidthWithDetails);
    EXPECT_TRUE(editor->itemsAsTable());
    QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("orderDetailsSwitch")), Qt::LeftButton);
    // Waits for the row itself to become a card, not for the controller's flag, since the rows are
    // what the rest of the test works on.
    ASSERT_TRUE(waitUntil([&] { return !editor->rowEditors().front()->look().asTable; }));
    EXPECT_TRUE(preference->stored);
    EXPECT_FALSE(editor->controller().isDirty()) << "the switch does not mark the editor";

    OrderItemEditor* row = editor->rowEditors().front();
    QLineEdit* work = row->amountInput(OrderItemAmount::work)->input();
    // The row pointers from before the typing. Were the rows rebuilt, the input would lose its
    // focus and cursor in the middle of a number.
    const std::vector<OrderItemEditor*> before = editor->rowEditors();
    work->setFocus();
    // With everything selected the first key replaces the stored amount instead of adding to it.
    work->selectAll();
    QTest::keyClicks(work, QStringLiteral("250"));
    // 250 typed is 25000 grosz, and as the only line without a discount it is the total. It is
    // read without waiting, so the keystroke itself must have moved it.
    EXPECT_EQ(editor->controller().totals().totalGross, 25000);
    EXPECT_EQ(editor->rowEditors(), before) << "a keystroke rebuilds no row";
    EXPECT_TRUE(work->hasFocus());
    auto* totals = editor->findChild<OrderTotalsView*>(QStringLiteral("orderTotals"));
    EXPECT_EQ(totals->shownTotal(), QString::fromUtf8("250,00 zł"));
}

TEST_F(OrderEditorWidgetTest, EveryTableWidthShowsTheLargestAmountsWholeInColumnsThatLineUp)
{
    fakes.orders->orders.append(largestOrder(3));
    OrderEditor* editor = open(QStringLiteral("/orders/o9"));
    ASSERT_NE(editor, nullptr);
    auto* items = editor->findChild<QWidget*>(QStringLiteral("orderItemsArea"));
    struct Case {
        const char* name;
        bool details;
        AmountBasis basis;
        int itemsWidth;   // the narrowest items area that keeps the table, or
        int windowWidth;  // a window width
    };
    // The last two cases leave both widths at 0 and are told apart by their names, so renaming
    // "just below the rail" would make it measure the other width.
    const Case cases[] = {
        {"narrowest table", false, AmountBasis::gross, orderItemsTableWidth, 0},
        {"narrowest table with details", true, AmountBasis::gross, orderItemsTableWidthWithDetails, 0},
        {"narrowest table with details, net", true, AmountBasis::net, orderItemsTableWidthWithDetails, 0},
        {"the default window", true, AmountBasis::gross, 0, 1280},
        {"the default window, net", true, AmountBasis::net, 0, 1280},
        {"the default window without details", false, AmountBasis::gross, 0, 1280},
        {"just below the rail", true, AmountBasis::gross, 0, 0},
        {"the rail's first width", true, AmountBasis::gross, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Details and basis come before the resizing, because the cost column decides how wide the
        // table has to be.
        showDetails(editor, c.details);
        editor->controller().setInputBasis(c.basis);
        QApplication::processEvents();
        if (c.itemsWidth > 0) {
            resizeItemsTo(editor, c.itemsWidth);
        } else if (c.windowWidth > 0) {
            window->resize(c.windowWidth, 900);
            QApplication::processEvents();
        } else {
            resizeEditorTo(editor, std::string_view(c.name) == "just below the rail" ? orderEditorWideWidth - 1
                                                                                     : orderEditorWideWidth);
        }
        QApplication::processEvents();
        ASSERT_TRUE(editor->itemsAsTable()) << items->width();
        ASSERT_EQ(editor->rowEditors().size(), 3U);
        for (OrderItemEditor* row : editor->rowEditors()) {
            for (OrderItemAmount amount : {OrderItemAmount::work, OrderItemAmount::part, OrderItemAmount::cost}) {
                AppTextField* field = row->amountInput(amount);
                // A column that is not shown has no input: without details there is none for the
                // cost.
                if (field == nullptr) {
                    continue;
                }
                // Typed in every case: a net input shows the net of the stored gross.
                field->input()->selectAll();
                QTest::keyClicks(field->input(), formatMoney(largestMoneyAmount));
                // Makes sure that the input took every character; a shortened text would fit too
                // easily.
                ASSERT_EQ(field->text(), formatMoney(largestMoneyAmount));
            }
        }
        QApplication::processEvents();
        // A rebuild leaves the old bands hidden until they go.
        auto* header = shownChild<OrderItemsTableHeader>(editor);
        auto* footer = shownChild<OrderItemsTableFooter>(editor);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(footer, nullptr);
        const QList<AppTableHeading*> headings = header->findChildren<AppTableHeading*>();
        const QList<QWidget*> sums = figureCells(footer, footer->figures());
        // figureCells leaves out what it cannot find, and the columns below are looked up by
        // position, so the sums must be complete first.
        ASSERT_EQ(sums.size(), footer->figures().size());
        for (QWidget* sum : sums) {
            EXPECT_TRUE(figureFits(sum)) << "the sum band shows " << textOf(sum).toStdString() << " in "
                                         << sum->width() << " px at " << items->width();
        }
        for (OrderItemEditor* row : editor->rowEditors()) {
            // Heading 0 stands over the titles, so the amounts start at heading 1. The sums have
            // no entry for the titles and run one behind: heading 1 goes with sum 0. Counting only
            // the inputs that exist keeps both in step when the cost is hidden.
            int column = 1;
            for (OrderItemAmount amount : {OrderItemAmount::work, OrderItemAmount::part, OrderItemAmount::cost}) {
                AppTextField* field = row->amountInput(amount);
                if (field == nullptr) {
                    continue;
                }
                EXPECT_TRUE(showsWhole(field->input()))
                    << field->text().toStdString() << " in an input " << field->input()->width() << " px wide at "
                    << items->width();
                EXPECT_EQ(rightIn(field, items), rightIn(headings.at(column), items)) << "heading " << column;
                EXPECT_EQ(rightIn(field, items), rightIn(sums.at(column - 1), items)) << "sum " << column;
                ++column;
            }
            // Taken from toItem, because in net the largest amount is refused and work and part
            // then count as 0. A figure not found is passed over, so this loop tests the fit of
            // the cells and not their presence.
            const OrderItemRowFigures figures = orderItemRowFigures(row->fields().toItem(), 2300);
            for (QWidget* cell : figureCells(row, {formatMoneyGrouped(figures.net), formatMoneyGrouped(figures.gross)})) {
                EXPECT_TRUE(figureFits(cell)) << textOf(cell).toStdString() << " in " << cell->width() << " px";
            }
        }
    }
}

// A heading too long for its column wraps between its words; the words saying net or gross stay.
// Measured with the platform's font and plain inputs first (text there is wider than the
// program's font, as it can be on another system), then in the program's fonts and style.
TEST_F(OrderEditorWidgetTest, TheItemHeadingsShowEveryWordInEveryLanguageAndWidth)
{
    fakes.orders->orders.append(largestOrder(2));
    OrderEditor* editor = open(QStringLiteral("/orders/o9"));
    ASSERT_NE(editor, nullptr);
    // The platform's look has to come first, as nothing in this loop takes the program's fonts and
    // theme back once they are applied.
    for (const bool programLook : {false, true}) {
        if (programLook) {
            registerAppFonts();
            applyAppTheme(AppThemeName::graphite);
        }
        for (const AppLanguage language : {AppLanguage::pl, AppLanguage::ru, AppLanguage::uk}) {
            applyAppLocalizations(AppLocalizations::forLanguage(language));
            // A window width, or (below zero) the narrowest items area of a table.
            for (const int width : {600, 1000, 1280, 1920, -orderItemsTableWidth, -orderItemsTableWidthWithDetails}) {
                for (const bool details : {false, true}) {
                    for (const AmountBasis basis : {AmountBasis::gross, AmountBasis::net}) {
                        SCOPED_TRACE(testing::Message()
                            << (programLook ? "program's look, " : "platform's font, ")
                            << AppLocalizations::forLanguage(language).localeName().toStdString() << " at " << width
                            << (details ? " with details" : "") << (basis == AmountBasis::net ? ", net" : ", gross"));
                        showDetails(editor, details);
                        editor->controller().setInputBasis(basis);
                        // A negative width stands for an items area: the minus only marks the
                        // kind, and the width itself is taken without it.
                        if (width < 0) {
                            resizeItemsTo(editor, -width);
                        } else {
                            window->resize(width, 900);
                        }
                        QApplication::processEvents();
                        // Rebuilding the table in the first round can ask for another layout,
                        // which the second round carries out before anything is measured.
                        QApplication::processEvents();
                        auto* header = shownChild<OrderItemsTableHeader>(editor);
                        // At this width the lines are cards, which have no heading band to
                        // measure.
                        if (!editor->itemsAsTable()) {
                            continue;
                        }
                        ASSERT_NE(header, nullptr);
                        for (const AppTableHeading* heading : header->findChildren<AppTableHeading*>()) {
                            const QStringList lines = heading->shownLines();
                            // The lines joined by single spaces give the label back only if it was
                            // broken between words and nothing was cut or dropped.
                            EXPECT_EQ(lines.join(u' '), heading->label()) << "cut in " << heading->width() << " px";
                            EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()))
                                << heading->label().toStdString() << ": " << lines.size() << " lines in "
                                << heading->height() << " px";
                            // The heading may be tall enough in itself and still reach past the
                            // band, which would cut it when drawn.
                            EXPECT_TRUE(
                                header->rect().contains(QRect(heading->mapTo(header, QPoint(0, 0)), heading->size())))
                                << heading->label().toStdString() << " runs out of the band";
                        }
                    }
                }
            }
        }
    }
    // The language holds for the whole process, and other tests compare Polish texts.
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
    QApplication::processEvents();
}

// The cards have the panel's height beside them: a long name or vehicle wraps into it, whole.
TEST_F(OrderEditorWidgetTest, TheRecordCardsShowALongNameWholeInEveryLanguageAndWidth)
{
    // Measured in the program's own fonts and style sheet.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    Order& order = fakes.orders->orders.first();
    // A long double name with a hyphen, to make the title wrap in the narrower cards.
    order.client.name = QStringLiteral("Katarzyna Wiśniewska-Zielińska");
    order.vehicle.brand = QStringLiteral("Škoda");
    order.vehicle.model = QStringLiteral("Octavia Combi");
    order.vehicle.plate = QStringLiteral("KR 5G218");
    order.vehicle.vin = QStringLiteral("TMBJJ7NE8L0123456");
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    forEachLanguageAndWidth({600, 1000, 1280, 1920}, [&](const AppLocalizations&, int width) {
        window->resize(width, 900);
        QApplication::processEvents();
        QApplication::processEvents();
        for (const char* name : {"orderClientCard", "orderVehicleCard"}) {
            const auto* card = shownChild<OrderRecordCard>(window.get(), QString::fromLatin1(name));
            ASSERT_NE(card, nullptr);
            const auto* title = card->findChild<ElidedLabel*>(QStringLiteral("recordTitle"));
            ASSERT_NE(title, nullptr);
            // Three things must hold together: no text left out, a label as tall as its wrapped
            // lines need, and the label inside its card. Each alone can be true while the name is
            // still cut.
            EXPECT_FALSE(title->isElided()) << name << " shows " << title->shownLines().join(u'|').toStdString()
                                            << " in " << title->width() << " px";
            EXPECT_GE(title->height(), title->heightForWidth(title->width())) << name;
            EXPECT_TRUE(card->rect().contains(QRect(title->mapTo(card, QPoint(0, 0)), title->size())))
                << name << ": the title runs out of the card";
        }
    });
    QApplication::processEvents();
}

TEST_F(OrderEditorWidgetTest, TheTitleShowsTheWholeNumberBesideTheBarsActionsInEveryLanguageAndWidth)
{
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    // Six digits instead of the usual two make the title long enough to compete with the buttons
    // for room.
    fakes.orders->orders.first().number = 123456;
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    forEachLanguageAndWidth({600, 1000, 1280}, [&](const AppLocalizations&, int width) {
        window->resize(width, 900);
        QApplication::processEvents();
        QApplication::processEvents();
        const auto* title = shownChild<FittedLabel>(window.get(), QStringLiteral("orderTitle"));
        ASSERT_NE(title, nullptr);
        // The label shrinks its text to fit, so the text alone proves little; it counts together
        // with the lower limit on the scale below.
        EXPECT_TRUE(title->text().contains(QStringLiteral("123456"))) << title->text().toStdString();
        // Drawn whole, and not so small that it stops reading as the page's title.
        EXPECT_GE(title->scale(), 0.7) << title->width() << " px for " << title->sizeHint().width();
        // Which of these actions stand in the bar depends on the width, so only those shown are
        // compared. The title's right edge may touch an action but not run under it.
        for (const char* action : {"orderDeleteBar", "orderPrintBar", "orderPrintIconBar", "orderSaveBar"}) {
            if (const auto* shown = shownChild<QWidget>(window.get(), QString::fromLatin1(action))) {
                EXPECT_LE(title->mapTo(window.get(), QPoint(title->width(), 0)).x(),
                    shown->mapTo(window.get(), QPoint(0, 0)).x())
                    << action;
            }
        }
    });
    QApplication::processEvents();
}

TEST_F(OrderEditorWidgetTest, AnAmountErrorShowsWholeFollowsTheTypingAndARefusedSaveShowsTheFirstMark)
{
    Order order = storedOrder();
    order.id = QStringLiteral("o9");
    order.items.clear();
    // Fourteen lines in a window 720 px high, so the last one has to be scrolled to.
    for (int i = 1; i <= 14; ++i) {
        order.items.append(OrderItem{QStringLiteral("l%1").arg(i), QStringLiteral("Pozycja %1").arg(i), 10000, 0, 0});
    }
    fakes.orders->orders.append(order);
    OrderEditor* editor = open(QStringLiteral("/orders/o9"));
    ASSERT_NE(editor, nullptr);
    window->resize(1280, 720);
    showDetails(editor, true);
    ASSERT_TRUE(editor->itemsAsTable());

    OrderItemEditor* last = editor->rowEditors().back();
    AppTextField* work = last->amountInput(OrderItemAmount::work);
    work->input()->setFocus();
    work->input()->selectAll();
    // The third decimal keeps the text from parsing, though each character of it is one an amount
    // can have.
    QTest::keyClicks(work->input(), QStringLiteral("12,345"));
    // Takes the focus off the input first. Only then does finding it there after the click prove
    // that the refused save moved it back.
    editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail"))->setFocus();
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail")), Qt::LeftButton);

    ASSERT_EQ(work->errorText(), QString::fromUtf8("Wpisz kwotę, np. 120,50."));
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == work->input(); }))
        << "the refused save left the focus elsewhere";
    // Focus and scrolling are waited for one after the other, as the view may arrive later than
    // the focus.
    EXPECT_TRUE(waitUntil([&] { return inView(work); })) << "the marked field stayed out of view";

    auto* error = work->findChild<QLabel*>(QStringLiteral("fieldError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // The label must be as tall as its wrapped text needs at the width it has, and then lie whole
    // inside the row, which has to grow for it.
    EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the message is cut";
    EXPECT_TRUE(last->rect().contains(QRect(error->mapTo(last, QPoint(0, 0)), error->size())))
        << "the message runs out of its row";
    EXPECT_GE(work->input()->height(), work->input()->sizeHint().height()) << "the error squeezes the input";
    EXPECT_TRUE(showsWhole(work->input()));

    // Marked by the save, the field is checked again as the user types.
    QTest::keyClick(work->input(), Qt::Key_Backspace);
    // With the third decimal deleted the text parses again and the mark goes at once, without
    // another save. The x typed next brings it back.
    EXPECT_EQ(work->errorText(), std::nullopt);
    QTest::keyClicks(work->input(), QStringLiteral("x"));
    EXPECT_EQ(work->errorText(), QString::fromUtf8("Wpisz kwotę, np. 120,50."));
}

TEST_F(OrderEditorWidgetTest, LanguageChangeKeepsTypedTextAndTheDirtyState)
{
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    auto* mileage = editor->findChild<AppTextField*>(QStringLiteral("orderMileage"));
    // Keys go to the input inside the field; the mileage of the stored order is empty, so the text
    // becomes just 123.
    mileage->input()->setFocus();
    QTest::keyClicks(mileage->input(), QStringLiteral("123"));
    ASSERT_TRUE(editor->controller().isDirty());
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::ru));
    QApplication::processEvents();
    // The pointer found before the change is used again, so the field must have been kept and not
    // built anew. The button's Russian text shows that the new language did reach this editor.
    EXPECT_EQ(mileage->text(), QStringLiteral("123"));
    EXPECT_TRUE(editor->controller().isDirty());
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail"))->text(), QString::fromUtf8("Сохранить"));
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
    QApplication::processEvents();
}

TEST_F(OrderEditorWidgetTest, AMissingOrderShowsTheLoadFailureAndRetryReadsAgain)
{
    // Goes there directly and not through open, which would wait in vain for an editor: no order
    // o2 is stored yet.
    ASSERT_TRUE(awaitFuture(router->go(QStringLiteral("/orders/o2"))));
    auto* page = dynamic_cast<OrderFormPage*>(router->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->loadFailed() && page->isVisible(); }));
    EXPECT_NE(shownChild<QWidget>(window.get(), QStringLiteral("orderLoadBanner")), nullptr);
    // The banner has to replace the loading sign, not stand beside it.
    EXPECT_EQ(shownChild<QWidget>(window.get(), QStringLiteral("orderLoading")), nullptr);

    // Stored only after the failure was seen, so the editor can come only from a second reading
    // started by the retry button.
    Order second = storedOrder();
    second.id = QStringLiteral("o2");
    fakes.orders->orders.append(second);
    QTest::mouseClick(shownChild<QPushButton>(window.get(), QStringLiteral("orderLoadRetry")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->editor() != nullptr; }));
    EXPECT_FALSE(page->loadFailed());
    EXPECT_EQ(page->editor()->controller().orderId(), QStringLiteral("o2"));
}

} // namespace

TEST_F(OrderEditorWidgetTest, TheRecordsFitTheEditorAtEveryNarrowWidthWhicheverWayTheWindowCame)
{
    // In the program's fonts and style, as it runs, whichever test ran before in this process.
    registerAppFonts();
    applyAppTheme(AppThemeName::graphite);
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    // The freshly opened editor settles its first layout (cards and fields polished) first.
    waitUntil([] { return false; }, 50);
    auto* sheet = editor->findChild<QWidget*>(QStringLiteral("orderSheet"));
    auto* client = editor->findChild<QWidget*>(QStringLiteral("orderClientCard"));
    auto* vehicle = editor->findChild<QWidget*>(QStringLiteral("orderVehicleCard"));
    auto* panel = editor->findChild<QWidget*>(QStringLiteral("orderMileagePanel"));
    // The cards' common parent is what changes between row and column, so its size is measured as
    // well.
    QWidget* records = client->parentWidget();
    QWidget* viewport = sheet->parentWidget()->parentWidget();
    // The viewport is reached by counting parents; this stops the test if the sheet is ever nested
    // differently, before the wrong widget is measured.
    ASSERT_NE(qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()), nullptr);
    // A wide window leaves a row, a narrow one a column, at the width the window comes to.
    for (const int from : {1300, 500}) {
        for (const int width : {600, 610, 620, 630, 640, 650, 658, 670, 680, 690, 700}) {
            SCOPED_TRACE(testing::Message() << "from " << from << " to " << width);
            // Each width is reached once from a wide window and once from a narrow one, because a
            // layout can keep sizes from the arrangement it had before.
            window->resize(from, 900);
            QApplication::processEvents();
            window->resize(width, 900);
            // A switch between row and column lays the sheet out again in the next round.
            QApplication::processEvents();
            QApplication::processEvents();
            const QRect view = viewport->rect();
            EXPECT_LE(sheet->width(), view.width());
            for (QWidget* part : {client, vehicle, panel}) {
                const QRect shown(part->mapTo(viewport, QPoint(0, 0)), part->size());
                // Only the sides matter, as the sheet may scroll up and down. The rectangle is
                // therefore put at height 0 with one pixel of depth, and just its left and right
                // edges decide.
                EXPECT_TRUE(view.contains(QRect(shown.x(), 0, shown.width(), 1)))
                    << part->objectName().toStdString() << " runs out of the editor";
                // Being inside the view is not enough: a part squeezed below its minimum would fit
                // and still cut its content.
                EXPECT_GE(part->width(), part->minimumSizeHint().width()) << part->objectName().toStdString();
            }
            EXPECT_GE(records->height(), records->minimumSizeHint().height()) << "the column is cut";
        }
    }
    // The row stays a row down to 760 px of its own width, as wide as the sheet.
    for (const int width : {760, 759}) {
        SCOPED_TRACE(width);
        // Works as resizeEditorTo does, but steers by the records' own width, since that is what
        // the limit between row and column is measured on.
        for (int attempt = 0; attempt < 4 && records->width() != width; ++attempt) {
            window->resize(window->width() + width - records->width(), 900);
            QApplication::processEvents();
        }
        ASSERT_EQ(records->width(), width);
        ASSERT_EQ(records->width(), sheet->width());
        // Cards side by side start at the same height, while in a column one lies below the other.
        // 760 is the last width of the row and 759 the first of the column.
        EXPECT_EQ(client->y() == vehicle->y(), width >= 760);
    }
}

TEST_F(OrderEditorWidgetTest, ANetAmountWhoseGrossIsAboveTheLargestAmountIsRefusedAndNotSaved)
{
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    window->resize(1280, 900);
    showDetails(editor, true);
    // In the net basis the typed text goes into the net field, and only its conversion passes the
    // limit; the same digits typed as gross would be accepted.
    editor->controller().setInputBasis(AmountBasis::net);
    QApplication::processEvents();
    // 9 999 999,99 net is 12 299 999,99 gross at 23 %: more than an amount may be.
    AppTextField* work = editor->rowEditors().front()->amountInput(OrderItemAmount::work);
    work->input()->setFocus();
    work->input()->selectAll();
    QTest::keyClicks(work->input(), QStringLiteral("9999999,99"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(work->errorText(), QString::fromUtf8("Wpisz kwotę, np. 120,50."));
    // The message alone would not prove the refusal, so the fake repository must also have
    // received no update.
    EXPECT_TRUE(fakes.orders->updated.isEmpty()) << "saved a line that cannot be read back";
}

TEST_F(OrderEditorWidgetTest, AStoredAmountThatCouldNotBeTypedIsShownAndSavedUnchanged)
{
    // Stored by another copy of the program: above what can be typed, and below zero.
    Order stored = storedOrder();
    stored.id = QStringLiteral("o9");
    // The cost is above the limit as well, and all three amounts must survive a save together.
    stored.items = {OrderItem{QStringLiteral("l1"), QStringLiteral("Silnik"), 1'229'999'999, -500, 1'500'000'000}};
    fakes.orders->orders.append(stored);
    OrderEditor* editor = open(QStringLiteral("/orders/o9"));
    ASSERT_NE(editor, nullptr);
    window->resize(1280, 900);
    showDetails(editor, true);
    editor->controller().setInputBasis(AmountBasis::net);
    QApplication::processEvents();
    // The row stands in for what the user would see before touching anything.
    OrderItemEditor* row = editor->rowEditors().front();
    // The line's figures count what is stored, not 0.
    EXPECT_FALSE(figureCells(row, {formatMoneyGrouped(1'229'999'999 - 500)}).isEmpty());

    // The user changes only the title: the amounts go back as they were stored.
    row->titleInput()->input()->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is added to "Silnik" and
    // does not replace it.
    row->titleInput()->input()->end(false);
    QTest::keyClicks(row->titleInput()->input(), QStringLiteral(" 2.0"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail")), Qt::LeftButton);
    // Saving ends some time after the click, so the test waits for the repository to receive the
    // order before reading it.
    ASSERT_TRUE(waitUntil([&] { return !fakes.orders->updated.isEmpty(); }))
        << "the save was refused over amounts the user did not touch";
    // value(0) gives a default item if the saved order has no lines, so the comparisons below fail
    // instead of reading past the end.
    const OrderItem saved = fakes.orders->updated.back().items.value(0);
    EXPECT_EQ(saved.title, QStringLiteral("Silnik 2.0"));
    EXPECT_EQ(saved.workGross, 1'229'999'999);
    EXPECT_EQ(saved.partGross, -500);
    EXPECT_EQ(saved.partCostGross, 1'500'000'000);
}
