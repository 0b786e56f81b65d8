/*
 * Supplies the order screens' scenes with fixed data and builds the shell that shows it. Sample
 * rows become orders, the orders are summed into an overview, and OrderScene puts both behind the
 * repository that the pages read. The scene's clock and the orders' dates start from the same
 * fixed moment, so pictures do not depend on the day they are taken. Everything is bound in the
 * container before the router is created.
 */
#include "screenshots/order_scene_data.h"

#include "core/async.h"
#include "core/clock.h"
#include "features/orders/domain/order_totals.h"
#include "features/settings/domain/workspace_settings_notifier.h"
#include "support/fake_clock.h"
#include "support/wait.h"

#include <QVBoxLayout>

#include <array>

QFuture<PagedResult<OrderSummary>> SceneOrders::list(qint64 page, const QSet<OrderStatus>& statuses,
    const OrderListOptions& options)
{
    // The failure arrives through the future, as a storage error would, and the store is not
    // asked.
    if (listsFail) {
        return failedFuture<PagedResult<OrderSummary>>(StorageFailure(QStringLiteral("scene")));
    }
    return store_->list(page, statuses, options);
}

QFuture<OrdersOverview> SceneOrders::overview(const QDateTime& now)
{
    // An overview that was never set counts as a failure, so a scene gets the error state by
    // leaving it out.
    if (!overviewAnswer) {
        return failedFuture<OrdersOverview>(StorageFailure(QStringLiteral("scene")));
    }
    // The answer was worked out beforehand, so the moment asked about changes nothing.
    static_cast<void>(now);
    return readyFuture(*overviewAnswer);
}

namespace {

const QDateTime sceneNow(QDate(2026, 12, 10), QTime(11, 30));

struct Sample {
    const char* client;
    const char* brand;
    const char* model;
    const char* plate;
    OrderStatus status;
    qint64 work;
    qint64 part;
};

// Eight rows are done and two each are waiting, in progress and archived. The array's size is part
// of its type, so a new row needs a larger number here.
const std::array<Sample, 14> samples{{
    {"Jan Kowalski", "Opel", "Astra", "KR 1234A", OrderStatus::done, 45000, 38999},
    {"Anna Nowak", "Škoda", "Octavia Combi", "KRA 77712", OrderStatus::inProgress, 120000, 0},
    {"Przedsiębiorstwo Handlowo-Usługowe „Wiśniewski i Synowie” sp. z o.o.", "Volkswagen", "Passat Variant",
        "WE 4C912", OrderStatus::waiting, 30000, 215050},
    {"Katarzyna Wójcik", "Toyota", "Corolla", "KR 9A001", OrderStatus::done, 25000, 12000},
    {"Piotr Kamiński", "Ford", "Focus", "SK 55123", OrderStatus::archived, 60000, 44000},
    {"Maria Lewandowska", "Renault", "Clio", "KR 3X300", OrderStatus::waiting, 15000, 0},
    {"Tomasz Zieliński", "BMW", "320d Touring", "KWI 10203", OrderStatus::done, 98000, 145000},
    {"Agnieszka Szymańska", "Kia", "Ceed", "KR 7B777", OrderStatus::inProgress, 40000, 22000},
    {"Michał Woźniak", "Fiat", "Panda", "KMY 4411", OrderStatus::done, 12000, 5000},
    {"Barbara Dąbrowska", "Hyundai", "i30", "KR 6C606", OrderStatus::done, 35000, 0},
    {"Krzysztof Kozłowski", "Audi", "A4 Avant", "KR 1D101", OrderStatus::done, 150000, 320000},
    {"Ewa Jankowska", "Dacia", "Duster", "KBC 2020", OrderStatus::done, 22000, 18000},
    {"Paweł Mazur", "Mazda", "6", "KR 8E808", OrderStatus::archived, 50000, 0},
    {"Magdalena Krawczyk", "Peugeot", "308", "KR 5F505", OrderStatus::done, 18000, 9000},
}};

}  // namespace

// Rows repeat after 14 orders, while client ids repeat after 5 and vehicle ids after 6. A count of
// zero gives an empty list.
QList<Order> sampleSceneOrders(int count, qint64 firstNumber)
{
    QList<Order> orders;
    for (int i = 0; i < count; ++i) {
        const Sample& sample = samples[static_cast<std::size_t>(i) % samples.size()];
        Order order;
        order.id = QStringLiteral("order-%1").arg(i);
        // The first order has the highest number: 14 orders from 2000 run from 2014 down to 2001.
        order.number = firstNumber + count - i;
        // Each order is seven hours older than the one before: 11:30, then 4:30, then 21:30 of the
        // previous day.
        order.createdAt = sceneNow.addSecs(-3600LL * 7 * i);
        order.client = Client{QStringLiteral("client-%1").arg(i % 5), QString::fromUtf8(sample.client),
            QStringLiteral("600100%1").arg(100 + i)};
        order.vehicle.id = QStringLiteral("vehicle-%1").arg(i % 6);
        order.vehicle.brand = QString::fromUtf8(sample.brand);
        order.vehicle.model = QString::fromUtf8(sample.model);
        order.vehicle.plate = QString::fromUtf8(sample.plate);
        order.status = sample.status;
        order.vatBasisPoints = 2300;
        order.items = {OrderItem{QStringLiteral("item-%1").arg(i), QStringLiteral("Serwis"), sample.work, sample.part, 0}};
        orders.append(order);
    }
    return orders;
}

// Counts and totals are added up from the orders given, so the overview agrees with the list
// beside it.
OrdersOverview sampleSceneOverview(const QList<Order>& orders)
{
    OrdersOverview overview;
    overview.hasOrders = !orders.isEmpty();
    for (const Order& order : orders) {
        const qint64 total = calculateOrderTotals(order.discountPercent, order.items, order.vatBasisPoints,
            order.workDiscountPercent).totalGross;
        overview.waitingCount += order.status == OrderStatus::waiting ? 1 : 0;
        overview.inProgressCount += order.status == OrderStatus::inProgress ? 1 : 0;
        if (order.status == OrderStatus::done) {
            ++overview.doneCount;
            overview.doneTotal += total;
        }
        // The month takes in orders of every status, the done total only the done ones.
        overview.monthTotal += total;
    }
    // Makes this month about 13% better than the last, rounded down: 113000 gives 100000. With no
    // orders both are zero.
    overview.previousMonthTotal = overview.monthTotal * 100 / 113;
    overview.lastSevenDays = {0, 0, 0, 0, 0, 0, 0};
    // The week's values are fixed and do not follow from the orders; only an empty list leaves all
    // seven days at zero.
    if (!orders.isEmpty()) {
        overview.lastSevenDays = {184500, 0, 96000, 412300, 257000, 0, 143900};
    }
    return overview;
}

// The fakes are built on the container, which therefore has to be declared before them.
OrderScene::OrderScene(const Setup& setup) : fakes_(container_, Appearance{}.copyWith(std::nullopt, setup.placement))
{
    fakes_.profile->answerEveryLoadWith(QStringLiteral("Auto Serwis Kowalski"));
    fakes_.workRules->stored.showOrderStatuses = setup.showStatuses;
    container_.bind<Clock>(clockProvider, std::make_shared<FakeClock>(sceneNow));
    fakes_.orders->orders = sampleSceneOrders(setup.orderCount, setup.firstNumber);
    auto orders = std::make_shared<SceneOrders>(fakes_.orders);
    if (!setup.overviewFails) {
        // Summed from the orders just put in the store, so this has to come after they are set.
        orders->overviewAnswer = sampleSceneOverview(fakes_.orders->orders);
    }
    container_.bind<OrdersRepository>(ordersRepositoryProvider, orders);
    // The work rules load before the pages read them.
    static_cast<void>(container_.read(workspaceSettingsProvider));
    // The read above starts the loading; this lets it finish, for up to 2000 ms, so that the first
    // layout already knows whether statuses are shown.
    waitUntil([this] { return container_.read(workspaceSettingsProvider).state().hasValue(); }, 2000);
    router_ = createAppRouter(WorkspaceReady{}, container_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(router_->view());
    static_cast<void>(router_->go(setup.location));
}

OrderScene::~OrderScene()
{
    // The router was created with the container, so it goes first, while the container still
    // exists.
    router_.reset();
}
