/*
 * Runs RecordFormFlow against in-memory stores and compares the store's call log, the returned
 * record and the flow's flags after a save or a removal. Two tables cover the plain outcomes, one
 * for save and one for remove, and single tests cover a retry, a second save and a flow that dies
 * in the middle. Failures and holds are set on the fake before the flow is asked to act, because
 * the flow meets them inside its own store calls. The id in an expected call comes from the flow
 * itself.
 */
#include "features/links/domain/record_form_flow.h"

#include "features/clients/domain/client.h"
#include "features/vehicles/domain/vehicle.h"
#include "support/fake_record_stores.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace {

using ClientFlow = RecordFormFlow<Client, ClientsRepository, ClientDuplicate>;
using VehicleFlow = RecordFormFlow<Vehicle, VehiclesRepository, VehicleDuplicate>;

// Says where the store steps in. failureAtCheck breaks the duplicate lookup itself, while
// conflictAtWrite lets the lookup pass and breaks the create or update that follows it.
enum class StoreAnswer { free, duplicate, failureAtCheck, conflictAtWrite };

// One row of the save table: the first four fields set the scene, the rest are what must be seen
// afterwards.
struct FlowCase {
    const char* name;
    bool stored;
    FormSaveMode mode;
    StoreAnswer answer;
    QStringList calls;  // "{id}" stands for the form's id
    bool accepted;
    bool duplicateKnown;
    bool saveFailed;
};

class RecordFormFlowTable : public testing::TestWithParam<FlowCase> {};

// The record being edited in the stored cases. otherClient below is the one whose phone a save can
// collide with.
const Client storedClient{QStringLiteral("c-1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
const Client otherClient{QStringLiteral("c-2"), QStringLiteral("Jan Kowal"), QStringLiteral("600100300")};

TEST_P(RecordFormFlowTable, CallsTheStoreAsTheModeAndTheAnswerSay)
{
    const FlowCase& c = GetParam();
    FakeRecordStores stores;
    // Present in every case, so whether the check finds a duplicate depends on the phone that is
    // typed and not on the store's contents.
    stores.clients->put(otherClient);
    if (c.stored) {
        stores.clients->put(storedClient);
    }
    // The flow gets the stored record or nothing, and that is how it tells an update from a
    // create. The id is then read back from the flow, since a new record has none the test could
    // know beforehand.
    ClientFlow flow(stores.clients, c.stored ? std::optional(storedClient) : std::nullopt, c.mode);
    const QString id = flow.id();
    // A duplicate comes from real data: 600100300 is already held by otherClient, while 600999888
    // belongs to nobody in the store.
    const QString phone = c.answer == StoreAnswer::duplicate ? otherClient.phone : QStringLiteral("600999888");
    switch (c.answer) {
    case StoreAnswer::failureAtCheck:
        stores.clients->failNext(QStringLiteral("findDuplicate"), StorageFailure(QStringLiteral("disk")));
        break;
    case StoreAnswer::conflictAtWrite:
        // Both writes are set to fail because the same answer serves new and stored records, and a
        // case reaches one of them at most.
        stores.clients->failNext(QStringLiteral("create"), ConflictFailure(QStringLiteral("taken")));
        stores.clients->failNext(QStringLiteral("update"), ConflictFailure(QStringLiteral("taken")));
        break;
    default:
        break;
    }

    const std::optional<Client> result = QCoro::waitFor(flow.save(Client::fromInput(id, QStringLiteral("Ewa"), phone)));

    // Comparing the whole list also proves the order and that nothing extra was called. For a new
    // record in persist mode with id X it becomes findDuplicate, create:X.
    QStringList expected;
    for (const QString& call : c.calls) {
        expected << QString(call).replace(QStringLiteral("{id}"), id);
    }
    EXPECT_EQ(stores.clients->calls, expected);
    EXPECT_EQ(result.has_value(), c.accepted);
    if (result) {
        EXPECT_EQ(result->id, id);
        EXPECT_EQ(result->phone, phone);
    }
    // A duplicate and a failed save are separate outcomes: a found duplicate leaves saveFailed
    // false, and a failed check leaves the duplicate empty.
    EXPECT_EQ(flow.duplicate().has_value(), c.duplicateKnown);
    EXPECT_EQ(flow.saveFailed(), c.saveFailed);
    // Busy stays only on the way out: the dialog closes with the result.
    EXPECT_EQ(flow.isBusy(), c.accepted);
}

// The lookup is logged without an id, unlike create and update, so it needs no placeholder in the
// expected calls.
const QString check = QStringLiteral("findDuplicate");

// The mode matters for new records: a draft stops after the check and is handed back unwritten,
// while persist goes on to create. A stored record is updated in either mode. The names end up in
// the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, RecordFormFlowTable,
    testing::Values(
        FlowCase{"NewDraftFree", false, FormSaveMode::draft, StoreAnswer::free, {check}, true, false, false},
        FlowCase{"NewPersistFree", false, FormSaveMode::persist, StoreAnswer::free, {check, "create:{id}"}, true,
            false, false},
        FlowCase{"StoredDraftFree", true, FormSaveMode::draft, StoreAnswer::free, {check, "update:{id}"}, true, false,
            false},
        FlowCase{"StoredPersistFree", true, FormSaveMode::persist, StoreAnswer::free, {check, "update:{id}"}, true,
            false, false},
        FlowCase{"NewDraftDuplicate", false, FormSaveMode::draft, StoreAnswer::duplicate, {check}, false, true, false},
        FlowCase{"NewPersistDuplicate", false, FormSaveMode::persist, StoreAnswer::duplicate, {check}, false, true,
            false},
        FlowCase{"StoredPersistDuplicate", true, FormSaveMode::persist, StoreAnswer::duplicate, {check}, false, true,
            false},
        FlowCase{"NewPersistCheckFails", false, FormSaveMode::persist, StoreAnswer::failureAtCheck, {check}, false,
            false, true},
        FlowCase{"StoredDraftCheckFails", true, FormSaveMode::draft, StoreAnswer::failureAtCheck, {check}, false,
            false, true},
        // A draft writes nothing, so a conflict at write cannot reach it.
        FlowCase{"NewDraftConflictAtWrite", false, FormSaveMode::draft, StoreAnswer::conflictAtWrite, {check}, true,
            false, false},
        FlowCase{"NewPersistConflictAtWrite", false, FormSaveMode::persist, StoreAnswer::conflictAtWrite,
            {check, "create:{id}"}, false, false, true},
        FlowCase{"StoredDraftConflictAtWrite", true, FormSaveMode::draft, StoreAnswer::conflictAtWrite,
            {check, "update:{id}"}, false, false, true}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// The id belongs to the flow and not to the attempt, so a retry after a failed create cannot leave
// a second record under another id.
TEST(RecordFormFlow, RetryOfANewRecordUsesTheFirstAttemptsId)
{
    FakeRecordStores stores;
    ClientFlow flow(stores.clients, std::nullopt, FormSaveMode::persist);
    stores.clients->failNext(QStringLiteral("create"), StorageFailure(QStringLiteral("disk full")));
    const Client client = Client::fromInput(flow.id(), QStringLiteral("Ewa"), QStringLiteral("600 999 888"));

    EXPECT_FALSE(QCoro::waitFor(flow.save(client)).has_value());
    ASSERT_TRUE(flow.saveFailed());
    const std::optional<Client> retried = QCoro::waitFor(flow.save(Client::fromInput(flow.id(), QStringLiteral("Ewa"),
        QStringLiteral("600 999 888"))));

    ASSERT_TRUE(retried.has_value());
    // The log is check, create, check, create, so entries 1 and 3 are the two creates. They are
    // equal only if both carry the same id.
    EXPECT_EQ(stores.clients->calls.at(1), stores.clients->calls.at(3));
    EXPECT_EQ(retried->id, client.id);
    EXPECT_FALSE(flow.saveFailed());
    EXPECT_TRUE(stores.clients->rows.contains(client.id));
}

// A known duplicate blocks saving until clearDuplicate is called, so pressing save again with the
// same input costs no lookup.
TEST(RecordFormFlow, ASaveWhileADuplicateIsKnownCallsNoStore)
{
    FakeRecordStores stores;
    stores.clients->put(otherClient);
    ClientFlow flow(stores.clients, std::nullopt, FormSaveMode::persist);
    const Client client = Client::fromInput(flow.id(), QStringLiteral("Ewa"), otherClient.phone);
    EXPECT_FALSE(QCoro::waitFor(flow.save(client)).has_value());
    ASSERT_TRUE(flow.duplicate().has_value());
    EXPECT_EQ(flow.duplicate()->client, otherClient);

    EXPECT_FALSE(QCoro::waitFor(flow.save(client)).has_value());
    // The single call is the first attempt's check; the second attempt returned before reaching
    // the store.
    EXPECT_EQ(stores.clients->calls.size(), 1);

    // Both steps are needed: clearing lets the save reach the store again, and removing the other
    // client makes the new check come back free.
    flow.clearDuplicate();
    stores.clients->rows.remove(otherClient.id);
    EXPECT_TRUE(QCoro::waitFor(flow.save(client)).has_value());
}

TEST(RecordFormFlow, ASaveWhileBusyCallsNoStore)
{
    FakeRecordStores stores;
    ClientFlow flow(stores.clients, std::nullopt, FormSaveMode::persist);
    stores.clients->hold(true);
    const Client client = Client::fromInput(flow.id(), QStringLiteral("Ewa"), QStringLiteral("600999888"));
    // A QCoro task starts running when it is called, so the flow is already waiting in the held
    // check here, although nobody has awaited the task yet.
    QCoro::Task<std::optional<Client>> first = flow.save(client);
    ASSERT_TRUE(flow.isBusy());

    // This returns while the store is still held, which shows that a busy flow refuses at once
    // instead of queueing behind the first save.
    EXPECT_FALSE(QCoro::waitFor(flow.save(client)).has_value());
    EXPECT_EQ(stores.clients->calls, QStringList{check});

    // Holding ends before the release, so that the create which follows the check is not held in
    // its turn.
    stores.clients->hold(false);
    stores.clients->releaseAll();
    EXPECT_TRUE(QCoro::waitFor(first).has_value());
}

// The save outlives its flow here. When the check is answered, the rest of the save must notice
// that the flow is gone and end empty, without going on to create.
TEST(RecordFormFlow, AFlowDestroyedWhileTheCheckIsHeldWritesNothing)
{
    FakeRecordStores stores;
    auto flow = std::make_unique<VehicleFlow>(stores.vehicles, std::nullopt, FormSaveMode::persist);
    stores.vehicles->hold(true);
    VehicleInput input;
    input.id = flow->id();
    input.brand = QStringLiteral("Opel");
    input.model = QStringLiteral("Astra");
    input.plate = QStringLiteral("WA 12345");
    QCoro::Task<std::optional<Vehicle>> saving = flow->save(Vehicle::fromInput(input));

    // Destroys the flow while its save waits in the check; the task in saving stays alive and is
    // awaited below.
    flow.reset();
    stores.vehicles->releaseAll();

    EXPECT_FALSE(QCoro::waitFor(saving).has_value());
    EXPECT_EQ(stores.vehicles->calls, QStringList{check});
    EXPECT_TRUE(stores.vehicles->rows.isEmpty());
}

struct RemoveCase {
    const char* name;
    // Runs after storedClient is in the store and before the flow is built, so it can add orders
    // or plan a failure.
    std::function<void(FakeClientsRepository&)> prepare;
    bool removed;
    bool inUse;
};

class RecordFormFlowRemove : public testing::TestWithParam<RemoveCase> {};

// Success or failure settles four of the checks at once: the flag, busy, the row and the result.
// inUse only adds the reason for a refusal.
TEST_P(RecordFormFlowRemove, SetsTheFlagsByTheFailure)
{
    FakeRecordStores stores;
    stores.clients->put(storedClient);
    GetParam().prepare(*stores.clients);
    ClientFlow flow(stores.clients, storedClient, FormSaveMode::persist);

    const bool removed = QCoro::waitFor(flow.remove());

    EXPECT_EQ(removed, GetParam().removed);
    EXPECT_EQ(flow.deleteFailed(), !GetParam().removed);
    EXPECT_EQ(flow.inUse(), GetParam().inUse);
    EXPECT_EQ(flow.isBusy(), GetParam().removed);
    EXPECT_EQ(stores.clients->rows.contains(storedClient.id), !GetParam().removed);
}

// With two orders on the client both deleteFailed and inUse are set; a storage failure sets
// deleteFailed alone.
INSTANTIATE_TEST_SUITE_P(Cases, RecordFormFlowRemove,
    testing::Values(RemoveCase{"Free", [](FakeClientsRepository&) {}, true, false},
        RemoveCase{"WithOrders",
            [](FakeClientsRepository& store) { store.orderCounts.insert(storedClient.id, 2); }, false, true},
        RemoveCase{"StorageFails",
            [](FakeClientsRepository& store) {
                store.failNext(QStringLiteral("remove"), StorageFailure(QStringLiteral("disk")));
            },
            false, false}),
    [](const testing::TestParamInfo<RemoveCase>& info) { return std::string(info.param.name); });

// A plain runtime_error is neither a storage nor a conflict failure, yet it must not escape from
// save or leave the form busy for good.
TEST(RecordFormFlow, AnUnexpectedErrorEndsBusyWithTheSaveBanner)
{
    FakeRecordStores stores;
    ClientFlow flow(stores.clients, std::nullopt, FormSaveMode::persist);
    stores.clients->failNext(QStringLiteral("create"), std::runtime_error("bug"));

    EXPECT_FALSE(QCoro::waitFor(flow.save(Client::fromInput(flow.id(), QStringLiteral("Ewa"),
        QStringLiteral("600999888")))).has_value());

    EXPECT_FALSE(flow.isBusy());
    EXPECT_TRUE(flow.saveFailed());
}

}  // namespace
