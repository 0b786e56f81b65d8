/*
 * Drives the client form as a user would, typing into fields and clicking buttons by object name,
 * against stores that record calls and can hold or fail them. Opened without a client the form
 * creates one; opened with one it edits, deletes or jumps to that client's orders. The future
 * returned on opening stays unfinished while the dialog is up and ends with a saved client, a
 * chosen existing client or nothing. The tests read that future, the stored rows and the call log
 * to prove what a click did and did not do.
 */
#include "features/clients/ui/client_form_dialog.h"

#include "app/app_routes.h"
#include "core/widgets/error_banner.h"
#include "features/links/ui/record_ui_fixture.h"

#include <QPushButton>

namespace {

const Client stored{QStringLiteral("c-1"), QStringLiteral("Anna Nowak"), QStringLiteral("600100200")};
// The ampersand is needed by the tests on the offer button, where Qt would take a single one as a
// shortcut mark.
const Client other{QStringLiteral("c-2"), QStringLiteral("Kowalski & Syn"), QStringLiteral("600100300")};

class ClientFormDialogTest : public RecordUiTest {
protected:
    // Seeding with put leaves the call log empty, which the tests that expect no calls, or exactly
    // one, rely on.
    ClientFormDialogTest()
    {
        stores.clients->put(stored);
        stores.clients->put(other);
    }
};

struct FieldRuleCase {
    const char* name;
    QString nameText;
    QString phoneText;
    // No value means that the field must show no error at all, so each case also proves that the
    // other field is accepted.
    std::optional<QString> nameError;
    std::optional<QString> phoneError;
};

class ClientFormFieldRules : public ClientFormDialogTest, public testing::WithParamInterface<FieldRuleCase> {};

TEST_P(ClientFormFieldRules, RefusesBeforeAnyStoreCall)
{
    const FieldRuleCase& c = GetParam();
    auto closed = showClientFormDialog(window.get(), context);
    type(QStringLiteral("clientName"), c.nameText);
    type(QStringLiteral("clientPhone"), c.phoneText);
    click(QStringLiteral("clientSave"));

    EXPECT_EQ(errorOf(QStringLiteral("clientName")), c.nameError);
    EXPECT_EQ(errorOf(QStringLiteral("clientPhone")), c.phoneError);
    // The rules run before the duplicate lookup, so a refused form leaves no trace in the log and
    // stays open.
    EXPECT_TRUE(stores.clients->calls.isEmpty());
    EXPECT_FALSE(closed.isFinished());
}

// The first case is one character over the limit of 150. Names and phones of spaces count as
// missing, whereas five digits count as a wrong number, hence the two different phone messages.
INSTANTIATE_TEST_SUITE_P(Cases, ClientFormFieldRules,
    testing::Values(FieldRuleCase{"NameOf151", QString(151, u'a'), QStringLiteral("600 999 888"),
                        QStringLiteral("Maksymalna liczba znaków: 150."), std::nullopt},
        FieldRuleCase{"NameOfSpaces", QStringLiteral("   "), QStringLiteral("600999888"),
            QStringLiteral("To pole jest wymagane."), std::nullopt},
        FieldRuleCase{"PhoneOfFiveDigits", QStringLiteral("Ewa"), QStringLiteral("12345"), std::nullopt,
            QStringLiteral("Wpisz poprawny numer telefonu.")},
        FieldRuleCase{"PhoneEmpty", QStringLiteral("Ewa"), QStringLiteral(" "), std::nullopt,
            QStringLiteral("To pole jest wymagane.")}),
    [](const testing::TestParamInfo<FieldRuleCase>& info) { return std::string(info.param.name); });

TEST_F(ClientFormDialogTest, NewClientSavedWithTheTrimmedNameAndTheNineDigits)
{
    auto closed = showClientFormDialog(window.get(), context);
    type(QStringLiteral("clientName"), QStringLiteral("  Ewa Lis "));
    type(QStringLiteral("clientPhone"), QStringLiteral("+48 600 999 888"));
    click(QStringLiteral("clientSave"));

    const auto answer = result(closed);
    ASSERT_TRUE(answer.has_value());
    const auto* saved = std::get_if<ClientSaved>(&*answer);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->client.name, QStringLiteral("Ewa Lis"));
    EXPECT_EQ(saved->client.phone, QStringLiteral("600999888"));
    // The answer must carry the same id and values as the stored row, because the caller goes on
    // with the answer and does not read the row again here.
    EXPECT_EQ(stores.clients->rows.value(saved->client.id), saved->client);
}

TEST_F(ClientFormDialogTest, TakenPhoneOffersTheStoredClientUntilThePhoneIsEdited)
{
    auto closed = showClientFormDialog(window.get(), context);
    type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
    type(QStringLiteral("clientPhone"), other.phone);
    click(QStringLiteral("clientSave"));

    EXPECT_EQ(errorOf(QStringLiteral("clientPhone")), QStringLiteral("Ten numer ma już klient: Kowalski & Syn."));
    auto* use = inTop<QPushButton>(QStringLiteral("clientUseExisting"));
    ASSERT_NE(use, nullptr);
    // The doubled ampersand is how Qt draws one literal ampersand on a button; the error label
    // above takes the name unchanged.
    EXPECT_EQ(use->text(), QStringLiteral("Użyj: Kowalski && Syn"));

    // Saving again with the refused phone still in place must not ask the store a second time, so
    // the log keeps its single lookup.
    click(QStringLiteral("clientSave"));
    EXPECT_EQ(stores.clients->calls, QStringList{QStringLiteral("findDuplicate")});

    // An edited phone makes the earlier refusal stale, so the error and the offer must both go at
    // once.
    type(QStringLiteral("clientPhone"), QStringLiteral("1"), false);
    EXPECT_EQ(errorOf(QStringLiteral("clientPhone")), std::nullopt);
    EXPECT_EQ(inTop<QPushButton>(QStringLiteral("clientUseExisting")), nullptr);

    // Typing the taken number in full brings the offer back, and this time it is accepted: the
    // form ends with the stored client, not with a new one.
    type(QStringLiteral("clientPhone"), other.phone);
    click(QStringLiteral("clientSave"));
    click(QStringLiteral("clientUseExisting"));
    const auto answer = result(closed);
    ASSERT_TRUE(answer.has_value());
    const auto* chosen = std::get_if<ClientExistingChosen>(&*answer);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->client, other);
}

TEST_F(ClientFormDialogTest, RefusedSaveGrowsTheDialogOverItsErrorsAndTheUseButton)
{
    auto closed = showClientFormDialog(window.get(), context);
    // The dialog has to be laid out before its height is read, or the later comparisons would
    // start from a wrong value.
    QApplication::processEvents();
    const int opened = top()->height();
    type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
    type(QStringLiteral("clientPhone"), other.phone);
    click(QStringLiteral("clientSave"));

    ASSERT_TRUE(errorOf(QStringLiteral("clientPhone")).has_value());
    const auto* phoneError = fieldIn(QStringLiteral("clientPhone"))->findChild<QWidget*>(QStringLiteral("fieldError"));
    // Growth may come after the click returns, so the test waits until both the error and the
    // button lie wholly inside the dialog.
    EXPECT_TRUE(waitUntil([&] {
        return wholeInDialog(phoneError) && wholeInDialog(inTop<QPushButton>(QStringLiteral("clientUseExisting")));
    })) << "the dialog kept its opening height " << opened << " and hides what the save told";
    EXPECT_GT(top()->height(), opened);

    // Edited, the phone loses its error and the button: the dialog is only as tall as it needs again.
    type(QStringLiteral("clientPhone"), QStringLiteral("1"), false);
    ASSERT_EQ(errorOf(QStringLiteral("clientPhone")), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return top()->height() == opened; }));
}

TEST_F(ClientFormDialogTest, StoredClientGivenATakenPhoneGetsTheErrorOnly)
{
    // A client that is already stored cannot be swapped for another one from its own form, so the
    // offer is left out and the row stays as it was.
    auto closed = showClientFormDialog(window.get(), context, stored);
    type(QStringLiteral("clientPhone"), other.phone);
    click(QStringLiteral("clientSave"));

    EXPECT_EQ(errorOf(QStringLiteral("clientPhone")), QStringLiteral("Ten numer ma już klient: Kowalski & Syn."));
    EXPECT_EQ(inTop<QPushButton>(QStringLiteral("clientUseExisting")), nullptr);
    EXPECT_EQ(stores.clients->rows.value(stored.id), stored);
}

TEST_F(ClientFormDialogTest, DeleteOfAClientWithOrdersShowsTheInUseBanner)
{
    // The order count is what makes the store refuse the delete that follows.
    stores.clients->orderCounts.insert(stored.id, 3);
    auto closed = showClientFormDialog(window.get(), context, stored);
    click(QStringLiteral("clientDelete"));
    click(QStringLiteral("deleteConfirm"));

    ASSERT_TRUE(waitUntil([&] { return inTop<ErrorBanner>(QStringLiteral("clientDeleteFailed")) != nullptr; }));
    EXPECT_EQ(inTop<ErrorBanner>(QStringLiteral("clientDeleteFailed"))->message(),
        QStringLiteral("Nie można usunąć klienta, który ma zamówienia."));
    EXPECT_FALSE(closed.isFinished());
    EXPECT_TRUE(stores.clients->rows.contains(stored.id));
    // A failed delete must give the form back for further work, not leave it locked in its busy
    // state.
    EXPECT_TRUE(inTop<QPushButton>(QStringLiteral("clientSave"))->isEnabled());
}

TEST_F(ClientFormDialogTest, OrdersJumpAfterAnEditAsksToDiscardThenGoesUnderTheStoredName)
{
    auto closed = showClientFormDialog(window.get(), context, stored);
    type(QStringLiteral("clientName"), QStringLiteral("Anna Nowak-Lis"));
    click(QStringLiteral("clientOrders"));
    click(QStringLiteral("unsavedDiscard"));

    EXPECT_TRUE(result(closed) == std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return router.location() != AppRoutes::clients; }));
    // The target is built from the stored name, not the typed "Anna Nowak-Lis", because the edit
    // was discarded and never written.
    EXPECT_EQ(router.location(), AppRoutes::ordersOfClient(stored.id, stored.name));
    EXPECT_TRUE(stores.clients->calls.isEmpty());
}

TEST_F(ClientFormDialogTest, OrdersJumpKeepsTheLocationWhenTheShownPageRefusesToBeLeft)
{
    // The guarded page must be the current one before the form opens, since it is the page asked
    // for leave when the jump starts.
    ASSERT_TRUE(awaitFuture(router.go(QStringLiteral("/orders/edit"))));
    auto* guarded = dynamic_cast<GuardedPage*>(router.currentPage());
    ASSERT_NE(guarded, nullptr);

    auto closed = showClientFormDialog(window.get(), context, stored);
    click(QStringLiteral("clientOrders"));
    // The form closes before the page is asked, so a refusal leaves the user on the page without
    // the form.
    EXPECT_TRUE(result(closed) == std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return guarded->asked == 1; }));
    guarded->answer(false);
    QApplication::processEvents();

    EXPECT_EQ(router.location(), QStringLiteral("/orders/edit"));
}

TEST_F(ClientFormDialogTest, FormDestroyedWhileTheCheckIsHeldWritesNothing)
{
    auto closed = showClientFormDialog(window.get(), context);
    type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
    type(QStringLiteral("clientPhone"), QStringLiteral("600999888"));
    // Holding starts after the typing and before the click, so the duplicate lookup is the call
    // left pending.
    stores.clients->hold(true);
    click(QStringLiteral("clientSave"));
    // Cancel is disabled while the save is under way.
    EXPECT_FALSE(inTop<QPushButton>(QStringLiteral("clientCancel"))->isEnabled());

    // The dialog dies first and the answer arrives afterwards: a continuation that still ran would
    // touch a dead form or go on to create the client.
    delete top();
    stores.clients->releaseAll();
    QApplication::processEvents();

    EXPECT_TRUE(result(closed) == std::nullopt);
    EXPECT_EQ(stores.clients->calls, QStringList{QStringLiteral("findDuplicate")});
    // Two rows are the two seeded by the fixture; a third would mean that the write went through.
    EXPECT_EQ(stores.clients->rows.size(), 2);
}

TEST_F(ClientFormDialogTest, SaveFailureKeepsTheDialogOpenForARetry)
{
    // The failure is set for the next create alone, so the lookup passes, the first save fails and
    // the second one succeeds with the same text.
    stores.clients->failNext(QStringLiteral("create"), StorageFailure(QStringLiteral("disk full")));
    auto closed = showClientFormDialog(window.get(), context);
    type(QStringLiteral("clientName"), QStringLiteral("Ewa"));
    type(QStringLiteral("clientPhone"), QStringLiteral("600999888"));
    click(QStringLiteral("clientSave"));

    ASSERT_NE(inTop<ErrorBanner>(QStringLiteral("clientSaveFailed")), nullptr);
    click(QStringLiteral("clientSave"));
    const auto answer = result(closed);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(std::holds_alternative<ClientSaved>(*answer));
}

}  // namespace
