/*
 * Drives OrderEditorController with its stores, clock, preference and dialogs replaced by fakes. A
 * test sets the answers, runs an action to its end and then compares three things: the editor's
 * own flags, the orders in the fake repository and the port's log of dialogs and navigation.
 * Answers and failures must be set before the action starts. Filling an editor goes through the
 * pickers and so writes to the log, which is why tests clear it before the part they measure.
 */
#include "features/orders/domain/order_editor_controller.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/data_revision.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/orders/domain/unsaved_order_form.h"
#include "support/fake_clock.h"
#include "support/fake_order_form_preference.h"
#include "support/fake_orders_repository.h"
#include "support/fake_record_stores.h"
#include "support/wait.h"

#include <QPromise>

#include <gtest/gtest.h>

namespace {

using T = OrderItemText;

// Answers every dialog at once with what the test set, and logs every call.
class FakeOrderEditorPort final : public OrderEditorPort {
public:
    // Holds names with their arguments in call order, so a test can check both what happened and
    // what came last.
    QStringList calls;
    // An empty value stands for a picker that was closed without a choice; the same holds for the
    // vehicle and the package.
    std::optional<ClientFormResult> client;
    std::optional<VehicleFormResult> vehicle;
    // What the editor offered at the last pickVehicle call, kept for the test to inspect.
    QList<Vehicle> suggested;
    std::optional<ServicePackage> package;
    // Agrees by default, so a deletion or removal goes through unless the test refuses it.
    bool confirm = true;
    OrderLeaveChoice leaveChoice = OrderLeaveChoice::stay;
    // Empty means that the dialog was closed without choosing where to go next.
    std::optional<OrderAfterFinish> afterFinish;

    QFuture<std::optional<ClientFormResult>> pickClient() override
    {
        calls << QStringLiteral("pickClient");
        return readyFuture(client);
    }
    QFuture<std::optional<VehicleFormResult>> pickVehicle(const QList<Vehicle>& offered) override
    {
        calls << QStringLiteral("pickVehicle");
        suggested = offered;
        return readyFuture(vehicle);
    }
    QFuture<std::optional<ServicePackage>> pickServicePackage() override
    {
        calls << QStringLiteral("pickPackage");
        return readyFuture(package);
    }
    QFuture<bool> confirmDeleteOrder(qint64 number) override
    {
        calls << QStringLiteral("confirmDelete:%1").arg(number);
        return readyFuture(confirm);
    }
    QFuture<bool> confirmRemoveItem(const QString& title) override
    {
        calls << QStringLiteral("confirmRemove:") + title;
        return readyFuture(confirm);
    }
    QFuture<OrderLeaveChoice> askUnsavedChanges() override
    {
        calls << QStringLiteral("askUnsaved");
        return readyFuture(leaveChoice);
    }
    QFuture<std::optional<OrderAfterFinish>> showOrderClosed(qint64 number) override
    {
        calls << QStringLiteral("closed:%1").arg(number);
        return readyFuture(afterFinish);
    }
    void showSnack(OrderSnack snack) override
    {
        calls << (snack == OrderSnack::saved ? QStringLiteral("snack:saved") : QStringLiteral("snack:reopened"));
    }
    // Navigation is only logged and no page is really replaced, so the editor lives on and a test
    // can go on using it after a save.
    void replaceWithOrder(const QString& id) override { calls << QStringLiteral("replace:") + id; }
    void goToOrderPrint(const QString& id) override { calls << QStringLiteral("goPrint:") + id; }
    void goToOrderList() override { calls << QStringLiteral("goList"); }
    void pushOrderPrint(const QString& id) override { calls << QStringLiteral("pushPrint:") + id; }
    void leave() override { calls << QStringLiteral("leave"); }
};

Client anna()
{
    return Client{QStringLiteral("c1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
}

Vehicle astra()
{
    Vehicle vehicle;
    vehicle.id = QStringLiteral("v1");
    vehicle.brand = QStringLiteral("Opel");
    vehicle.model = QStringLiteral("Astra");
    vehicle.plate = QStringLiteral("WX12345");
    return vehicle;
}

// An order as it would come from the store. Its values differ from those of a new order where a
// test must see them survive, such as number 7, the 10 percent discount and the old note.
Order storedOrder()
{
    Order order;
    order.id = QStringLiteral("o1");
    order.number = 7;
    order.createdAt = QDateTime(QDate(2026, 2, 1), QTime(8, 0));
    order.client = anna();
    order.vehicle = astra();
    order.status = OrderStatus::inProgress;
    order.note = QStringLiteral("Stara uwaga");
    order.mileage = 120000;
    order.discountPercent = 10;
    order.vatBasisPoints = 2300;
    // Amounts are in hundredths: work 100.00, part 200.00 and a part cost of 150.00.
    order.items = {OrderItem{QStringLiteral("i1"), QStringLiteral("Olej"), 10000, 20000, 15000}};
    return order;
}

// Waits for the task to finish and drops its result, so the lines after a call see the finished
// state. An action that is meant to stay pending must not go through here.
template <class Task>
void run(Task task)
{
    QFuture<void> done = futureOf(std::move(task));
    awaitFuture(done);
}

bool runBool(QCoro::Task<bool> task)
{
    return awaitFuture(futureOf(std::move(task)));
}

class OrderEditorControllerTest : public ::testing::Test {
public:
    // Everything is bound before a test creates an editor, which gets its collaborators from this
    // container.
    OrderEditorControllerTest()
    {
        container.bind<OrdersRepository>(ordersRepositoryProvider, orders);
        container.bind<OrderFormPreference>(orderFormPreferenceProvider, preference);
        container.bind<Clock>(clockProvider, clock);
        records.bindTo(container);
    }

    // Without an order the editor starts a new one. The last argument is the tax rate in basis
    // points, so 2300 is 23 percent.
    std::unique_ptr<OrderEditorController> newEditor(std::optional<Order> order = std::nullopt)
    {
        return std::make_unique<OrderEditorController>(container, port, std::move(order), 2300);
    }

    // The repository and the editor get equal copies, so an update finds its row. Calling it again
    // adds a second row with the same id, which is why looping tests clear the orders first.
    std::unique_ptr<OrderEditorController> storedEditor()
    {
        orders->orders.append(storedOrder());
        return newEditor(storedOrder());
    }

    // A new order with an existing client and vehicle and one filled line.
    std::unique_ptr<OrderEditorController> filledNewEditor()
    {
        // Picks through the real actions, so the port's log holds two entries afterwards and its
        // client and vehicle answers stay set.
        auto editor = newEditor();
        port.client = ClientExistingChosen{anna()};
        port.vehicle = VehicleExistingChosen{astra()};
        run(editor->pickClient());
        run(editor->pickVehicle());
        // Row 0 is the blank line a new order starts with. The text 150 is read as 150.00, that is
        // 15000.
        editor->editItem(0, T::title, QStringLiteral("Wymiana klocków"));
        editor->editItem(0, T::workGross, QStringLiteral("150"));
        return editor;
    }

    // One mark shared by the editors of a container, so it tells whether any of them has unsaved
    // changes.
    [[nodiscard]] bool unsavedState() { return container.read(unsavedOrderFormProvider).state(); }
    // The number other screens watch to know that stored data changed.
    [[nodiscard]] qint64 revision() { return container.read(dataRevisionProvider).state(); }

    // Editors are locals of a test and are destroyed before these members, so the container and
    // the port outlive them.
    Container container;
    std::shared_ptr<FakeOrdersRepository> orders = std::make_shared<FakeOrdersRepository>();
    std::shared_ptr<FakeOrderFormPreference> preference = std::make_shared<FakeOrderFormPreference>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    FakeRecordStores records;
    FakeOrderEditorPort port;
};

TEST_F(OrderEditorControllerTest, NewOrderStartsWaitingWithOneBlankLineAndKeepsItsIdForEverySave)
{
    auto editor = filledNewEditor();
    EXPECT_EQ(editor->status(), OrderStatus::waiting);
    EXPECT_EQ(editor->rowCount(), 1);
    EXPECT_FALSE(editor->isStoredOrder());
    const QString id = editor->orderId();
    EXPECT_TRUE(runBool(editor->save()));
    // Zero is a real mileage and must be stored as 0, not treated as an empty field.
    editor->editMileage(QStringLiteral("0"));
    EXPECT_TRUE(runBool(editor->save()));
    ASSERT_EQ(orders->orders.size(), 1);
    EXPECT_EQ(orders->orders[0].id, id);
    EXPECT_EQ(orders->orders[0].mileage, 0);
    EXPECT_EQ(orders->orders[0].createdAt, clock->now());
    EXPECT_EQ(orders->created.size(), 1);
    EXPECT_EQ(orders->updated.size(), 1) << "after a create the editor updates";
}

// Walks through the ways a loud save can end and checks that flags, revision and navigation agree
// with each other in each of them.
TEST_F(OrderEditorControllerTest, SaveOutcomes)
{
    struct Case {
        const char* name;
        bool stored;
        // Runs once the editor is filled and the log is empty, so it can spoil the input or plan a
        // failure for the coming save.
        std::function<void(OrderEditorControllerTest&, OrderEditorController&)> arrange;
        bool result;
        std::optional<OrderSaveError> error;
        bool dirtyAfter;
        QStringList calls;
    };
    const Case cases[] = {
        {"invalid mileage", false, [](auto&, auto& e) { e.editMileage(QStringLiteral("12a")); }, false,
            OrderSaveError::invalid, true, {}},
        {"conflict", false,
            [](auto& t, auto&) { t.orders->calls.failNext(QStringLiteral("create"), ConflictFailure(QStringLiteral("x"))); },
            false, OrderSaveError::conflict, true, {}},
        {"storage", true,
            [](auto& t, auto& e) {
                // A freshly loaded order is clean, so an edit is made first; after the failure the
                // order must still count as dirty.
                e.editMileage(QStringLiteral("5"));
                t.orders->calls.failNext(QStringLiteral("update"), StorageFailure(QStringLiteral("x")));
            },
            false, OrderSaveError::storage, true, {}},
        {"new order is replaced by its page", false, [](auto&, auto&) {}, true, std::nullopt, false,
            {QStringLiteral("snack:saved"), QStringLiteral("replace:")}},
        {"stored order stays", true, [](auto&, auto& e) { e.editMileage(QStringLiteral("5")); }, true, std::nullopt,
            false, {QStringLiteral("snack:saved")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.calls.clear();
        // Stored cases reuse the id o1, so the row of an earlier round must not remain.
        orders->orders.clear();
        auto editor = c.stored ? storedEditor() : filledNewEditor();
        // Drops the picker entries that filling the editor has just logged.
        port.calls.clear();
        c.arrange(*this, *editor);
        // Read after the preparation, so the difference below belongs to this save alone.
        const qint64 before = revision();
        EXPECT_EQ(runBool(editor->save()), c.result);
        EXPECT_EQ(editor->saveError(), c.error);
        EXPECT_EQ(editor->isDirty(), c.dirtyAfter);
        EXPECT_EQ(unsavedState(), c.dirtyAfter);
        EXPECT_FALSE(editor->isBusy());
        // One save bumps the revision exactly once, and a failed one leaves it alone so that
        // nothing reloads in vain.
        EXPECT_EQ(revision(), before + (c.result ? 1 : 0));
        QStringList expected = c.calls;
        // A new order's id is known only at run time, so it is added to the expected entry here.
        for (QString& call : expected) {
            if (call == QStringLiteral("replace:")) {
                call += editor->orderId();
            }
        }
        EXPECT_EQ(port.calls, expected);
    }
}

// A record made in a picker is new until the order is saved, because it is written together with
// the order. A conflict must keep that mark, or the next save would take the record for one
// already stored.
TEST_F(OrderEditorControllerTest, ConflictKeepsNewRecordFlagsAndInputThenAnExistingRecordSaves)
{
    auto editor = newEditor();
    port.client = ClientSaved{anna()};
    port.vehicle = VehicleSaved{astra()};
    run(editor->pickClient());
    run(editor->pickVehicle());
    EXPECT_TRUE(port.suggested.isEmpty()) << "a new client has no linked vehicles";
    editor->editItem(0, T::title, QStringLiteral("Diagnostyka"));
    orders->calls.failNext(QStringLiteral("create"), ConflictFailure(QStringLiteral("phone")));
    EXPECT_FALSE(runBool(editor->save()));
    EXPECT_TRUE(editor->isNewClient());
    EXPECT_TRUE(editor->isNewVehicle());
    EXPECT_EQ(editor->row(0).text(T::title), QStringLiteral("Diagnostyka"));
    EXPECT_TRUE(orders->orders.isEmpty());

    // Choosing an existing client replaces the one in conflict and drops its new mark, while the
    // vehicle stays new until the save succeeds.
    port.client = ClientExistingChosen{anna()};
    run(editor->pickClient());
    EXPECT_FALSE(editor->isNewClient());
    EXPECT_TRUE(runBool(editor->save()));
    EXPECT_EQ(editor->saveError(), std::nullopt);
    EXPECT_FALSE(editor->isNewVehicle()) << "stored with the order";
    EXPECT_EQ(orders->orders.size(), 1);
}

TEST_F(OrderEditorControllerTest, PickerResultsAndWhatTheyMark)
{
    auto editor = storedEditor();
    // The suggestions come from the links store, so the pair and the vehicle itself must both be
    // there for one vehicle to be offered.
    records.links->pairs.insert({QStringLiteral("c1"), QStringLiteral("v1")});
    records.vehicles->put(astra());
    port.vehicle = std::nullopt;
    run(editor->pickVehicle());
    EXPECT_EQ(port.suggested.size(), 1) << "the stored client's vehicles come first";
    EXPECT_FALSE(editor->isDirty()) << "a cancelled picker changes nothing";
    // A deletion reported by the picker does not mark the order as changed here.
    port.client = ClientDeleted{};
    run(editor->pickClient());
    EXPECT_FALSE(editor->isDirty());
    // A different client makes the order dirty, and since it was made in the picker it also counts
    // as new.
    port.client = ClientSaved{Client{QStringLiteral("c2"), QStringLiteral("Jan"), QStringLiteral("500")}};
    run(editor->pickClient());
    EXPECT_TRUE(editor->isDirty());
    EXPECT_TRUE(editor->isNewClient());
    EXPECT_EQ(editor->vehicle(), astra()) << "the vehicle stays when the client changes";
}

TEST_F(OrderEditorControllerTest, ValidationChecksTheWholeModelAndHandsErrorsToInputs)
{
    auto editor = filledNewEditor();
    // The second line gets an amount but no title, which is an error; a line left entirely blank
    // would not show this.
    editor->addItem();
    editor->editItem(1, T::workGross, QStringLiteral("5"));
    // Three digits after the comma are too many for an amount.
    editor->editItem(0, T::partGross, QStringLiteral("1,234"));
    editor->editMileage(QStringLiteral("-1"));
    EXPECT_FALSE(runBool(editor->save()));
    // The refused save marks the form as submitted, so its inputs can show their errors from now
    // on.
    EXPECT_TRUE(editor->isSubmitted());
    EXPECT_TRUE(editor->mileageInvalid());
    EXPECT_EQ(editor->rowErrors(&editor->row(0)), (OrderItemErrors{std::nullopt, false, true, false}));
    EXPECT_EQ(editor->rowErrors(&editor->row(1)).title, FieldError::required);
    EXPECT_TRUE(orders->orders.isEmpty());
}

TEST_F(OrderEditorControllerTest, FinishingWhileAnInputIsBadIsRefusedAndRestoresTheStatus)
{
    // A mileage typed before locking is checked by the quiet save too.
    auto editor = storedEditor();
    editor->editMileage(QStringLiteral("12a"));
    // finish archives the order and then saves it. The save is refused by the mileage, so the
    // earlier status must come back, or the order would look locked without being stored.
    run(editor->finish());
    EXPECT_EQ(editor->status(), OrderStatus::inProgress);
    EXPECT_EQ(editor->saveError(), OrderSaveError::invalid);
    EXPECT_FALSE(editor->isBusy());
    EXPECT_EQ(orders->updated.size(), 0);

    // Archived by the status choice, a line without title is not stored by printing.
    editor->editMileage(QString());
    editor->addItem();
    editor->editItem(1, T::workGross, QStringLiteral("10"));
    // Choosing a status changes and locks the form but does not store it, so the order is still
    // dirty when print is called.
    editor->chooseStatus(OrderStatus::archived);
    EXPECT_TRUE(editor->isLocked());
    // print saves a dirty order first. That save is refused, so neither the repository nor the
    // print page is reached.
    run(editor->print());
    EXPECT_EQ(editor->saveError(), OrderSaveError::invalid);
    EXPECT_FALSE(port.calls.contains(QStringLiteral("pushPrint:o1")));
    EXPECT_EQ(orders->updated.size(), 0);
}

TEST_F(OrderEditorControllerTest, GrossTextsHiddenByTheNetBasisAreStillChecked)
{
    auto editor = filledNewEditor();
    editor->editItem(0, T::partGross, QStringLiteral("12,5x"));
    // Switching to net hides the gross text but keeps it in the row, and validation still reads
    // it.
    editor->setInputBasis(AmountBasis::net);
    EXPECT_FALSE(runBool(editor->save()));
    EXPECT_TRUE(editor->rowErrors(&editor->row(0)).part);
    EXPECT_TRUE(orders->orders.isEmpty()) << "never stored as 0";
    // A net amount typed by hand takes the place of the bad gross text: 10.00 plus 23 percent is
    // 12.30, stored as 1230.
    editor->editItem(0, T::partNet, QStringLiteral("10"));
    EXPECT_TRUE(runBool(editor->save()));
    EXPECT_EQ(orders->orders[0].items[0].partGross, 1230);
}

// After a successful finish the next step depends on the dialog's answer and on whether the order
// already had its own page.
TEST_F(OrderEditorControllerTest, FinishLeadsOnByTheDialogsAnswer)
{
    struct Case {
        const char* name;
        bool stored;
        std::optional<OrderAfterFinish> answer;
        QString lastCall;  // "{id}" stands for the order's id
    };
    // In the last row the dialog is the final call: a stored order is already on its own page, so
    // closing the dialog leads nowhere.
    const Case cases[] = {
        {"new, print", false, OrderAfterFinish::print, QStringLiteral("goPrint:{id}")},
        {"new, list", false, OrderAfterFinish::list, QStringLiteral("goList")},
        {"new, closed", false, std::nullopt, QStringLiteral("replace:{id}")},
        {"stored, closed", true, std::nullopt, QStringLiteral("closed:7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders->orders.clear();
        auto editor = c.stored ? storedEditor() : filledNewEditor();
        port.calls.clear();
        port.afterFinish = c.answer;
        ASSERT_TRUE(editor->showFinishButton());
        run(editor->finish());
        EXPECT_EQ(editor->status(), OrderStatus::archived);
        EXPECT_TRUE(editor->isLocked());
        ASSERT_FALSE(port.calls.isEmpty());
        // A new order's number comes from the repository and is not known to the editor
        // beforehand. The -1 makes the check fail clearly if none was given.
        const QString number = QString::number(orders->orders.last().number.value_or(-1));
        EXPECT_TRUE(port.calls.contains(QStringLiteral("closed:") + number)) << "the number read back";
        EXPECT_FALSE(port.calls.contains(QStringLiteral("snack:saved"))) << "a quiet save";
        QString last = c.lastCall;
        last.replace(QStringLiteral("{id}"), editor->orderId());
        EXPECT_EQ(port.calls.last(), last);
        EXPECT_EQ(orders->orders.last().status, OrderStatus::archived);
    }
}

TEST_F(OrderEditorControllerTest, FinishWhoseNumberCannotBeReadOpensTheOrdersPage)
{
    auto editor = filledNewEditor();
    port.calls.clear();
    // The create succeeds and just the read of the number fails. Without a number the closing
    // dialog is skipped, but the order is stored, so its page opens.
    orders->calls.failNext(QStringLiteral("get"), StorageFailure(QStringLiteral("x")));
    run(editor->finish());
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("replace:") + editor->orderId()});
}

TEST_F(OrderEditorControllerTest, ReopenOutcomes)
{
    // Stored, failed by storage, refused by validation.
    auto editor = storedEditor();
    // Choosing and saving puts the archived status into the store, so that reopening has something
    // to change back.
    editor->chooseStatus(OrderStatus::archived);
    ASSERT_TRUE(runBool(editor->save()));
    port.calls.clear();
    // Reopening always leads to waiting, not to the status before archiving, and it shows its own
    // message in place of the usual one for a save.
    run(editor->reopen());
    EXPECT_EQ(editor->status(), OrderStatus::waiting);
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("snack:reopened")});
    EXPECT_EQ(orders->orders[0].status, OrderStatus::waiting);

    editor->chooseStatus(OrderStatus::archived);
    ASSERT_TRUE(runBool(editor->save()));
    // A storage failure puts the archived status back, so the form agrees with what is stored.
    orders->calls.failNext(QStringLiteral("update"), StorageFailure(QStringLiteral("x")));
    run(editor->reopen());
    EXPECT_EQ(editor->status(), OrderStatus::archived);
    EXPECT_EQ(editor->saveError(), OrderSaveError::storage);

    // Locked again it could never be mended: it stays open, dirty, with its errors.
    editor->editMileage(QStringLiteral("1,5"));
    run(editor->reopen());
    EXPECT_EQ(editor->status(), OrderStatus::waiting);
    EXPECT_FALSE(editor->isLocked());
    EXPECT_TRUE(editor->isDirty());
    EXPECT_TRUE(editor->mileageInvalid());
    // The store still has the archived status, since validation refused the save before any write.
    EXPECT_EQ(orders->orders[0].status, OrderStatus::archived);
}

TEST_F(OrderEditorControllerTest, DeleteOutcomes)
{
    struct Case {
        const char* name;
        bool confirm;
        bool fail;
        bool gone;
        bool failedBanner;
    };
    const Case cases[] = {
        {"cancelled", false, false, false, false},
        {"failed", true, true, false, true},
        {"deleted", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders->orders.clear();
        auto editor = storedEditor();
        // Makes the order dirty, so the loop can also check that the unsaved mark stays after a
        // cancelled or failed deletion and goes after a real one.
        editor->editMileage(QStringLiteral("1"));
        port.calls.clear();
        port.confirm = c.confirm;
        if (c.fail) {
            orders->calls.failNext(QStringLiteral("remove"), StorageFailure(QStringLiteral("x")));
        }
        run(editor->remove());
        // The question comes before anything else, and it names the order's number.
        EXPECT_EQ(port.calls.first(), QStringLiteral("confirmDelete:7"));
        EXPECT_EQ(orders->orders.isEmpty(), c.gone);
        EXPECT_EQ(editor->deleteFailed(), c.failedBanner);
        EXPECT_EQ(port.calls.contains(QStringLiteral("leave")), c.gone);
        EXPECT_EQ(unsavedState(), !c.gone);
        EXPECT_EQ(editor->isBusy(), c.gone) << "busy only while leaving";
    }
}

TEST_F(OrderEditorControllerTest, PrintSavesADirtyOrderQuietlyFirst)
{
    auto editor = storedEditor();
    // A clean order is printed without being written.
    run(editor->print());
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("pushPrint:o1")});
    EXPECT_EQ(orders->updated.size(), 0);

    port.calls.clear();
    editor->editMileage(QStringLiteral("130000"));
    // The planned failure is used up by one update. The order stays dirty after it, so the second
    // print saves again and then opens the page.
    orders->calls.failNext(QStringLiteral("update"), StorageFailure(QStringLiteral("x")));
    run(editor->print());
    EXPECT_TRUE(port.calls.isEmpty()) << "a failed save opens no print page";
    run(editor->print());
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("pushPrint:o1")});
    EXPECT_EQ(orders->orders[0].mileage, 130000);
}

// confirmLeave only answers whether the page may go. A clean order is never asked about, and
// discarding clears the dirty state although nothing was written.
TEST_F(OrderEditorControllerTest, LeaveAnswers)
{
    struct Case {
        const char* name;
        bool dirty;
        OrderLeaveChoice choice;
        bool failSave;
        bool mayLeave;
        bool dirtyAfter;
    };
    const Case cases[] = {
        {"clean", false, OrderLeaveChoice::stay, false, true, false},
        {"stay", true, OrderLeaveChoice::stay, false, false, true},
        {"discard", true, OrderLeaveChoice::discard, false, true, false},
        {"save", true, OrderLeaveChoice::save, false, true, false},
        {"save fails", true, OrderLeaveChoice::save, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orders->orders.clear();
        auto editor = storedEditor();
        if (c.dirty) {
            editor->editMileage(QStringLiteral("5"));
        }
        port.calls.clear();
        port.leaveChoice = c.choice;
        // A failed save must keep the user on the page, since leaving would lose the changes.
        if (c.failSave) {
            orders->calls.failNext(QStringLiteral("update"), StorageFailure(QStringLiteral("x")));
        }
        EXPECT_EQ(runBool(editor->confirmLeave()), c.mayLeave);
        EXPECT_EQ(port.calls.contains(QStringLiteral("askUnsaved")), c.dirty);
        EXPECT_EQ(editor->isDirty(), c.dirtyAfter);
        EXPECT_EQ(unsavedState(), c.dirtyAfter);
        EXPECT_FALSE(port.calls.contains(QStringLiteral("leave"))) << "the router pops";
        EXPECT_FALSE(port.calls.contains(QStringLiteral("replace:o1")));
    }
}

TEST_F(OrderEditorControllerTest, EachEditorKeepsItsOwnUnsavedMark)
{
    auto first = storedEditor();
    auto second = newEditor();
    // Both editors are dirty now, so saving the first must not clear a mark that the second still
    // needs.
    first->editMileage(QStringLiteral("1"));
    second->editNote(QStringLiteral("x"));
    EXPECT_TRUE(runBool(first->save()));
    EXPECT_TRUE(unsavedState()) << "the other editor still holds changes";
    second.reset();
    EXPECT_FALSE(unsavedState()) << "an editor destroyed dirty takes its mark with it";
    first->editMileage(QStringLiteral("2"));
    // The shared mark can also be cleared from outside while the first editor is still dirty.
    container.read(unsavedOrderFormProvider).setState(false);
    EXPECT_FALSE(unsavedState());
}

// A hidden note cannot be corrected by the user, so a fault in it must not block the save. The
// last stored text is kept in its place.
TEST_F(OrderEditorControllerTest, AnOverLongHiddenNoteFallsBackToTheNoteLastStored)
{
    preference->stored = true;
    auto editor = storedEditor();
    ASSERT_TRUE(editor->showDetails());
    editor->editNote(QStringLiteral("Nowa uwaga"));
    ASSERT_TRUE(runBool(editor->save()));
    // 1001 characters are over the limit for a note.
    editor->editNote(QString(1001, u'x'));
    EXPECT_FALSE(runBool(editor->save())) << "shown, the note is refused";
    EXPECT_EQ(editor->noteError(), FieldError::tooLong);
    // Hiding the details takes the note off the form, and with it the reason to refuse the save.
    run(editor->selectShowDetails(false));
    EXPECT_TRUE(runBool(editor->save()));
    EXPECT_EQ(orders->orders[0].note, QStringLiteral("Nowa uwaga")) << "not the note as loaded";

    auto fresh = filledNewEditor();
    // A new order has no stored note to fall back on, so it is saved with none.
    fresh->editNote(QString(1001, u'x'));
    EXPECT_TRUE(runBool(fresh->save()));
    EXPECT_EQ(orders->orders.last().note, std::nullopt);
}

// Between a first save and the change of page the editor is still usable. It must remember that
// the order now exists, or it would try to create it twice.
TEST_F(OrderEditorControllerTest, ASecondSaveBeforeThePageIsReplacedUpdates)
{
    auto editor = filledNewEditor();
    EXPECT_TRUE(runBool(editor->save()));
    editor->editMileage(QStringLiteral("77"));
    EXPECT_TRUE(runBool(editor->save()));
    EXPECT_EQ(editor->saveError(), std::nullopt);
    EXPECT_EQ(orders->created.size(), 1);
    ASSERT_EQ(orders->orders.size(), 1);
    EXPECT_EQ(orders->orders[0].mileage, 77);
}

TEST_F(OrderEditorControllerTest, EditorGoneWhileItsSaveIsHeld)
{
    auto editor = filledNewEditor();
    orders->calls.hold();
    // Not awaited here, so the save stays parked in the repository while the test goes on.
    QFuture<bool> saving = futureOf(editor->save());
    EXPECT_TRUE(editor->isBusy());
    EXPECT_FALSE(runBool(editor->save())) << "busy refuses a second save";
    const qint64 before = revision();
    port.calls.clear();
    // Destroying the editor takes its unsaved mark away at once, without waiting for the pending
    // save.
    editor.reset();
    EXPECT_FALSE(unsavedState());
    orders->calls.releaseAll();
    // The write was already under way, so it ends as a success and bumps the revision for other
    // screens, but nothing may navigate for an editor that is gone.
    EXPECT_TRUE(awaitFuture(saving));
    EXPECT_EQ(revision(), before + 1);
    EXPECT_TRUE(port.calls.isEmpty()) << "no navigation";
    EXPECT_EQ(orders->orders.size(), 1);
}

TEST_F(OrderEditorControllerTest, PackagesReplaceBlankLinesAndRemovingAsksOnlyForFilledOnes)
{
    auto editor = newEditor();
    // Row 0 stays blank while row 1 gets an amount. The package then removes the blank row and
    // adds its two items after the filled one, which makes three rows.
    editor->addItem();
    editor->editItem(1, T::partGross, QStringLiteral("5"));
    port.package = ServicePackage{QStringLiteral("p"), QStringLiteral("Przegląd"),
        {{QStringLiteral("Olej"), 9000}, {QStringLiteral("Filtr"), 3000}}};
    run(editor->addPackage());
    ASSERT_EQ(editor->rowCount(), 3);
    EXPECT_EQ(editor->row(0).text(T::partGross), QStringLiteral("5")) << "a filled line stays first";
    EXPECT_EQ(editor->row(1).toItem().title, QStringLiteral("Olej"));
    EXPECT_EQ(editor->row(2).toItem().workGross, 3000);
    // The two package items give 9000 plus 3000; the filled line has a part amount and no work.
    EXPECT_EQ(editor->totals().workGross, 12000);

    // Adds a blank row at index 3, to be removed without a question.
    editor->addItem();
    port.calls.clear();
    run(editor->removeItem(&editor->row(3)));
    EXPECT_TRUE(port.calls.isEmpty()) << "a blank line goes at once";
    port.confirm = false;
    // This row has an amount but no title, so the question is still asked, with an empty title.
    // Refusing it keeps the row.
    run(editor->removeItem(&editor->row(0)));
    EXPECT_EQ(port.calls, QStringList{QStringLiteral("confirmRemove:")});
    EXPECT_EQ(editor->rowCount(), 3);
    port.confirm = true;
    // Row 1 is Olej with 9000 of work, so 3000 remains in the total.
    run(editor->removeItem(&editor->row(1)));
    EXPECT_EQ(port.calls.last(), QStringLiteral("confirmRemove:Olej"));
    EXPECT_EQ(editor->rowCount(), 2);
    EXPECT_EQ(editor->totals().workGross, 3000);
}

// The choice applies to the open form at once, even if it cannot be remembered for later. It is a
// setting and not part of the order, so the order does not become dirty.
TEST_F(OrderEditorControllerTest, FailedDetailsChoiceKeepsTheChoiceAndShowsItsBanner)
{
    auto editor = storedEditor();
    preference->failSaves = true;
    run(editor->selectShowDetails(true));
    EXPECT_TRUE(editor->showDetails());
    EXPECT_TRUE(editor->preferenceFailed());
    EXPECT_FALSE(editor->isDirty());
    preference->failSaves = false;
    // The next successful save of the choice clears the banner.
    run(editor->selectShowDetails(false));
    EXPECT_FALSE(editor->preferenceFailed());
}

TEST_F(OrderEditorControllerTest, StoredOrderKeepsItsDiscountsRateAndNumber)
{
    auto editor = storedEditor();
    // The part costs 20000 and the stored 10 percent discount takes off 2000.
    EXPECT_EQ(editor->totals().partsAfterDiscount, 18000);
    editor->editItem(0, T::workGross, QStringLiteral("200"));
    EXPECT_EQ(editor->totals().workGross, 20000);
    EXPECT_TRUE(runBool(editor->save()));
    // Number, discount, creation time and part cost were not edited, so they must come through the
    // save unchanged; an editor that rebuilt the order from its visible inputs would lose them.
    const Order& saved = orders->orders[0];
    EXPECT_EQ(saved.number, 7);
    EXPECT_EQ(saved.discountPercent, 10);
    EXPECT_EQ(saved.createdAt, storedOrder().createdAt);
    EXPECT_EQ(saved.items[0].partCostGross, 15000);
}

} // namespace
