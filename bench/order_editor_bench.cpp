// Speed of the order editor: a keystroke in a line until the totals show it, at 100 and 500
// lines, and opening a 200-line order until its first frame. Runs offscreen.
#include "resident_memory.h"

#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/ui/order_editor.h"
#include "features/settings/domain/workspace_settings.h"
#include "support/fake_order_form_preference.h"
#include "support/fake_orders_repository.h"
#include "support/fake_workspace_settings_repository.h"

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QTest>

namespace {

Order orderWith(int lines)
{
    Order order;
    order.id = QStringLiteral("bench");
    order.number = 1;
    order.createdAt = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    order.client = Client{QStringLiteral("c"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
    order.vehicle.id = QStringLiteral("v");
    order.vehicle.brand = QStringLiteral("Opel");
    order.vehicle.model = QStringLiteral("Astra");
    order.vehicle.plate = QStringLiteral("WX1234");
    order.vatBasisPoints = 2300;
    for (int i = 0; i < lines; ++i) {
        order.items.append(OrderItem{QStringLiteral("i%1").arg(i), QStringLiteral("Pozycja %1").arg(i),
            1000 + i, 2000 + i, 500});
    }
    return order;
}

} // namespace

class OrderEditorBench final : public QObject {
    Q_OBJECT

private:
    Container container_;
    std::shared_ptr<FakeOrdersRepository> orders_ = std::make_shared<FakeOrdersRepository>();
    std::unique_ptr<AppRouter> router_;

    std::unique_ptr<OrderEditor> editor(int lines);

private Q_SLOTS:
    void initTestCase();
    void keystrokeToTotals_data();
    void keystrokeToTotals();
    void openToFirstFrame();
};

#include "app/app_router.h"

void OrderEditorBench::initTestCase()
{
    container_.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
        std::make_shared<FakeWorkspaceSettingsRepository>());
    container_.bind<OrdersRepository>(ordersRepositoryProvider, orders_);
    container_.bind<OrderFormPreference>(orderFormPreferenceProvider, std::make_shared<FakeOrderFormPreference>());
    router_ = createAppRouter(WorkspaceReady{}, container_);
}

std::unique_ptr<OrderEditor> OrderEditorBench::editor(int lines)
{
    auto made = std::make_unique<OrderEditor>(PageContext{container_, *router_}, orderWith(lines), 2300);
    made->resize(1400, 900);
    made->show();
    QApplication::processEvents();
    return made;
}

void OrderEditorBench::keystrokeToTotals_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("100 lines") << 100;
    QTest::newRow("500 lines") << 500;
}

void OrderEditorBench::keystrokeToTotals()
{
    QFETCH(int, lines);
    std::unique_ptr<OrderEditor> shown = editor(lines);
    QLineEdit* work = shown->rowEditors()[static_cast<std::size_t>(lines / 2)]->amountInput(OrderItemAmount::work)->input();
    work->setFocus();
    work->end(false);
    qint64 before = shown->controller().totals().totalGross;
    int typed = 0;
    QBENCHMARK {
        // A digit, then its removal: the text and the totals change on every keystroke.
        QTest::keyClick(work, typed % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        ++typed;
    }
    QVERIFY(typed > 0);
    QVERIFY(shown->controller().totals().totalGross != before || typed % 2 == 0);
}

void OrderEditorBench::openToFirstFrame()
{
    QBENCHMARK_ONCE {
        std::unique_ptr<OrderEditor> shown = editor(200);
        const QPixmap frame = shown->grab();
        QVERIFY(!frame.isNull());
        std::printf("Resident memory with the 200-line order open: %.1f MiB\n", residentMiB());
    }
}

QTEST_MAIN(OrderEditorBench)
#include "order_editor_bench.moc"
