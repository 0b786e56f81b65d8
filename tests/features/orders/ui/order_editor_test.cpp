#include "features/orders/ui/order_editor.h"

#include "app/app_router.h"
#include "core/container.h"
#include "core/enum_names.h"
#include "core/text_rules.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/widget_test_window.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/ui/order_editor_parts.h"
#include "features/orders/ui/order_form_page.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/fake_order_form_preference.h"
#include "support/frame_fakes.h"
#include "support/shown_text.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

Order storedOrder()
{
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

class OrderEditorWidgetTest : public ::testing::Test {
protected:
    OrderEditorWidgetTest() : fakes(container)
    {
        fakes.profile->answerEveryLoadWith(QStringLiteral("Warsztat"));
        container.bind<OrderFormPreference>(orderFormPreferenceProvider, preference);
        fakes.orders->orders.append(storedOrder());
        router = createAppRouter(WorkspaceReady{}, container);
        window = shownWindow({1300, 900});
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router->view());
    }
    ~OrderEditorWidgetTest() override
    {
        router.reset();
        window.reset();
    }

    OrderEditor* open(const QString& location)
    {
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
            window->resize(window->width() + width - editor->width(), 900);
            QApplication::processEvents();
        }
        ASSERT_EQ(editor->width(), width);
    }

    bool isShown(const QString& name) { return shownChild<QWidget>(window.get(), name) != nullptr; }

    Container container;
    FrameFakes fakes;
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
    preference->stored = true;
    const QString tail = QStringLiteral("x").repeated(1'000'000);
    for (const OrderStatus status : {OrderStatus::waiting, OrderStatus::done}) {
        SCOPED_TRACE(enumName(status).toStdString());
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
        EXPECT_LE(longest.length, shownTextLimit + 1) << longest.widget.toStdString();

        const auto* card = shownChild<OrderRecordCard>(window.get(), QStringLiteral("orderClientCard"));
        ASSERT_NE(card, nullptr);
        const auto* name = card->findChild<ElidedLabel*>(QStringLiteral("recordTitle"));
        ASSERT_NE(name, nullptr);
        ASSERT_FALSE(name->shownLines().isEmpty());
        EXPECT_TRUE(name->shownLines().front().startsWith(QStringLiteral("Anna x")));
        EXPECT_TRUE(name->isElided());
        ASSERT_TRUE(awaitFuture(router->go(QStringLiteral("/orders"))));
    }
}

TEST_F(OrderEditorWidgetTest, NewOrderOffersNoPrintNoDeleteAndHintsWhatFinishingNeeds)
{
    OrderEditor* editor = open(QStringLiteral("/orders/new"));
    ASSERT_NE(editor, nullptr);
    resizeEditorTo(editor, 1300);
    for (const char* name : {"orderPrintRail", "orderDeleteRail", "orderPrintBar", "orderDeleteBar", "orderFinishRail"}) {
        EXPECT_FALSE(isShown(QString::fromLatin1(name))) << name;
    }
    auto* hint = shownChild<OrderFinishHint>(window.get(), QStringLiteral("orderFinishHint"));
    ASSERT_NE(hint, nullptr);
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
    ASSERT_GE(itemsWidth, orderItemsTableWidth);
    ASSERT_LT(itemsWidth, orderItemsTableWidthWithDetails);
    EXPECT_TRUE(editor->itemsAsTable());
    QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("orderDetailsSwitch")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !editor->rowEditors().front()->look().asTable; }));
    EXPECT_TRUE(preference->stored);
    EXPECT_FALSE(editor->controller().isDirty()) << "the switch does not mark the editor";

    OrderItemEditor* row = editor->rowEditors().front();
    QLineEdit* work = row->amountInput(OrderItemAmount::work)->input();
    const std::vector<OrderItemEditor*> before = editor->rowEditors();
    work->setFocus();
    work->selectAll();
    QTest::keyClicks(work, QStringLiteral("250"));
    EXPECT_EQ(editor->controller().totals().totalGross, 25000);
    EXPECT_EQ(editor->rowEditors(), before) << "a keystroke rebuilds no row";
    EXPECT_TRUE(work->hasFocus());
    auto* totals = editor->findChild<OrderTotalsView*>(QStringLiteral("orderTotals"));
    EXPECT_EQ(totals->shownTotal(), QString::fromUtf8("250,00 zł"));
}

TEST_F(OrderEditorWidgetTest, LanguageChangeKeepsTypedTextAndTheDirtyState)
{
    OrderEditor* editor = open(QStringLiteral("/orders/o1"));
    ASSERT_NE(editor, nullptr);
    auto* mileage = editor->findChild<AppTextField*>(QStringLiteral("orderMileage"));
    mileage->input()->setFocus();
    QTest::keyClicks(mileage->input(), QStringLiteral("123"));
    ASSERT_TRUE(editor->controller().isDirty());
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::ru));
    QApplication::processEvents();
    EXPECT_EQ(mileage->text(), QStringLiteral("123"));
    EXPECT_TRUE(editor->controller().isDirty());
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("orderSaveRail"))->text(), QString::fromUtf8("Сохранить"));
    applyAppLocalizations(AppLocalizations::forLanguage(AppLanguage::pl));
    QApplication::processEvents();
}

TEST_F(OrderEditorWidgetTest, AMissingOrderShowsTheLoadFailureAndRetryReadsAgain)
{
    ASSERT_TRUE(awaitFuture(router->go(QStringLiteral("/orders/o2"))));
    auto* page = dynamic_cast<OrderFormPage*>(router->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->loadFailed() && page->isVisible(); }));
    EXPECT_NE(shownChild<QWidget>(window.get(), QStringLiteral("orderLoadBanner")), nullptr);
    EXPECT_EQ(shownChild<QWidget>(window.get(), QStringLiteral("orderLoading")), nullptr);

    Order second = storedOrder();
    second.id = QStringLiteral("o2");
    fakes.orders->orders.append(second);
    QTest::mouseClick(shownChild<QPushButton>(window.get(), QStringLiteral("orderLoadRetry")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->editor() != nullptr; }));
    EXPECT_FALSE(page->loadFailed());
    EXPECT_EQ(page->editor()->controller().orderId(), QStringLiteral("o2"));
}

} // namespace
