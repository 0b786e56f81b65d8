// Speed of the order editor: a keystroke in a line until the totals show it, at 100 and 500
// lines, and opening a 200-line order until its first frame. Runs offscreen. With
// ZELBRIN_BENCH_WORKSPACE naming a generated workspace, the resident memory with the 200-line
// order open is also read after the orders store has answered, over that workspace, what a
// session asks before: the dashboard's figures, the orders list, a search and the year's report.
#include "resident_memory.h"

#include "backends/local/app_database.h"
#include "backends/local/local_orders_repository.h"
#include "core/async.h"
#include "core/container.h"
#include "core/widgets/app_text_field.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/ui/order_editor.h"
#include "features/settings/domain/workspace_settings.h"
#include "support/fake_order_form_preference.h"
#include "support/fake_orders_repository.h"
#include "support/fake_workspace_settings_repository.h"

#include <QApplication>
#include <QFileInfo>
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
    // In basis points, 2300 is 23 percent; editor() passes the same rate to the widget.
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
    // Declared before the router, which is created from it, so that it is destroyed after the
    // router.
    Container container_;
    std::shared_ptr<FakeOrdersRepository> orders_ = std::make_shared<FakeOrdersRepository>();
    std::unique_ptr<AppRouter> router_;

    std::unique_ptr<OrderEditor> editor(int lines);

private Q_SLOTS:
    void initTestCase();
    void keystrokeToTotals_data();
    void keystrokeToTotals();
    void openToFirstFrame();
    void openOverWorkspace();
};

#include "app/app_router.h"

// Qt Test runs this once before the first benchmark. The fakes are bound before the router is
// created, since the router receives the container.
void OrderEditorBench::initTestCase()
{
    container_.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
        std::make_shared<FakeWorkspaceSettingsRepository>());
    container_.bind<OrdersRepository>(ordersRepositoryProvider, orders_);
    container_.bind<OrderFormPreference>(orderFormPreferenceProvider, std::make_shared<FakeOrderFormPreference>());
    router_ = createAppRouter(WorkspaceReady{}, container_);
}

// Returns an editor that is already shown and has had one round of events, so work queued by its
// construction is not left over for the caller's first measurement.
std::unique_ptr<OrderEditor> OrderEditorBench::editor(int lines)
{
    auto made = std::make_unique<OrderEditor>(PageContext{container_, *router_}, orderWith(lines), 2300);
    made->resize(1400, 900);
    made->show();
    QApplication::processEvents();
    return made;
}

// Qt Test calls keystrokeToTotals() once for each row added here; QFETCH picks up the number by
// the column name "lines".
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
    // Takes the middle row: index 50 of 100 lines, 250 of 500.
    QLineEdit* work = shown->rowEditors()[static_cast<std::size_t>(lines / 2)]->amountInput(OrderItemAmount::work)->input();
    work->setFocus();
    // Moves the cursor to the end without selecting, so that the digit is appended and Backspace
    // removes just that digit.
    work->end(false);
    // Read before the first key, as the reference for the check after the loop.
    qint64 before = shown->controller().totals().totalGross;
    int typed = 0;
    // QBENCHMARK chooses how often the body runs, so the count may end odd or even. The counter
    // lives outside the body to keep digit and Backspace alternating across the repeats.
    QBENCHMARK {
        // A digit, then its removal: the text and the totals change on every keystroke.
        QTest::keyClick(work, typed % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        ++typed;
    }
    QVERIFY(typed > 0);
    // After an odd count one digit is still in the field, so the total must differ from the start:
    // three keys are 5, Backspace, 5. After an even count the text is back where it began and
    // nothing is compared.
    QVERIFY(shown->controller().totals().totalGross != before || typed % 2 == 0);
}

void OrderEditorBench::openToFirstFrame()
{
    // Runs once, so the figure is one opening and not an average over repeats. The editor is local
    // to the body, so its destruction is timed too. grab() renders the widget into a pixmap, which
    // forces the painting.
    QBENCHMARK_ONCE {
        std::unique_ptr<OrderEditor> shown = editor(200);
        const QPixmap frame = shown->grab();
        QVERIFY(!frame.isNull());
        std::printf("Resident memory with the 200-line order open: %.1f MiB\n", residentMiB());
    }
}

void OrderEditorBench::openOverWorkspace()
{
    const QString path = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    // Without a workspace file this case is skipped and does not fail, so the other cases can run
    // on their own.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        QSKIP("ZELBRIN_BENCH_WORKSPACE names no generated workspace");
    }
    // The key has to be the one the file was generated with; the screen benchmarks pass the same
    // one to generateWorkspace().
    const std::shared_ptr<AppDatabase> database = AppDatabase::file(
        path, QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
    LocalOrdersRepository orders([database] { return readyFuture(database); });
    const QSet<OrderStatus> everyStatus{OrderStatus::waiting, OrderStatus::inProgress, OrderStatus::done,
                                        OrderStatus::archived};
    // A fixed moment, the same one the screen benchmarks generate their workspace for. Each call
    // below blocks in result(), so the calls run one after another and have finished before memory
    // is read.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    (void)orders.overview(now).result();
    (void)orders.list(0, everyStatus).result();
    (void)orders.list(0, everyStatus, {.query = QStringLiteral("nowak")}).result();
    (void)orders.earnings(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2027, 1, 1), QTime(0, 0)),
                          ReportGrouping::week, {OrderStatus::done, OrderStatus::archived}, 0)
        .result();
    // Read before the editor exists, so that the later figure can be set against it to see what
    // the editor adds.
    std::printf("Resident memory after those calls: %.1f MiB\n", residentMiB());
    std::unique_ptr<OrderEditor> shown = editor(200);
    QVERIFY(!shown->grab().isNull());
    std::printf("Resident memory with the 200-line order open, the workspace's stores read: %.1f MiB\n",
                residentMiB());
    // Waits for the close to finish before the repository and the database pointer go out of
    // scope.
    database->close().waitForFinished();
}

// Supplies main() and runs the private slots. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(OrderEditorBench)
#include "order_editor_bench.moc"
