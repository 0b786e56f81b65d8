/*
 * Drives the form, question and message dialogs with real key presses and clicks and checks the
 * answers in their futures. A dialog opens over a barrier inside its window, and DialogHost keeps
 * the open ones as a stack. A form's future holds an optional value, empty when the dialog ends
 * without one, while the stock questions turn a dismissal into their cautious answer. answer waits
 * for a future that should finish, and pending lets events run to show that one has not. Keys go
 * to the focused widget, so these tests also depend on where the dialogs put the focus.
 */
#include "core/widgets/choice_dialog.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/widget_test_window.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A small form: a field, a save button that closes with the field's text, and the frame.
FormDialogFrame* nameForm(bool scrollable = true)
{
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    auto* field = new QLineEdit(body);
    field->setObjectName(QStringLiteral("name"));
    layout->addWidget(field);
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("save"));
    auto* frame = new FormDialogFrame(QStringLiteral("Client"), body, {save}, {}, scrollable, 560);
    // The text is read at the moment of the click. With the frame as context the connection ends
    // when the frame is destroyed, so the captured pointers are not used after that.
    QObject::connect(save, &QPushButton::clicked, frame, [frame, field] { closeDialogWith(frame, field->text()); });
    return frame;
}

// The future's value; a failure instead of a hang when it never comes.
template <class T>
T answer(const QFuture<T>& future)
{
    // waitUntil runs until the future finishes or three seconds have passed. Reading result() of
    // an unfinished future would block, so a timeout records a failure and returns a default
    // value.
    if (!waitUntil([&] { return future.isFinished(); }, 3000)) {
        ADD_FAILURE() << "no answer";
        return T{};
    }
    return future.result();
}

template <class T>
bool pending(const QFuture<T>& future)
{
    // Events run for 20 ms first, so that a close that was merely queued has the time to finish
    // the future and be noticed.
    QTest::qWait(20);
    return !future.isFinished();
}

void clickOutside(QWidget* window)
{
    QWidget* barrier = shownChild<QWidget>(window, QStringLiteral("dialogBarrier"));
    ASSERT_NE(barrier, nullptr);
    // A click without a position lands in the middle of the barrier, where the dialog is; the
    // point (3, 3) is in the corner beside it.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
}

TEST(FormDialog, OutsideClicksAndEscapeDoNotCloseItButItsButtonDoes)
{
    auto window = shownWindow();
    auto result = showFormDialog<QString>(window.get(), [] { return nameForm(); });
    clickOutside(window.get());
    // The key goes to the focused widget, as it would from a keyboard, and not straight to the
    // dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(pending(result));
    EXPECT_EQ(DialogHost::of(window.get()).openCount(), 1);

    auto* field = shownChild<QLineEdit>(window.get(), QStringLiteral("name"));
    EXPECT_EQ(QApplication::focusWidget(), field) << "the first field has the focus";
    QTest::keyClicks(field, QStringLiteral("Anna"));
    QTest::mouseClick(shownChild<QPushButton>(window.get(), QStringLiteral("save")), Qt::LeftButton);
    EXPECT_EQ(answer(result), std::optional<QString>(QStringLiteral("Anna")));
    // answer waits for the future alone, so the host gets its own wait to take the dialog off its
    // stack.
    EXPECT_TRUE(waitUntil([&] { return DialogHost::of(window.get()).openCount() == 0; }));
}

TEST(FormDialog, DestroyedDialogCompletesWithoutValue)
{
    auto window = shownWindow();
    auto result = showFormDialog<QString>(window.get(), [] { return nameForm(); });
    // Deleting the frame bypasses closeDialog, yet the future must still finish, or whoever waits
    // for it would hang.
    delete shownChild<FormDialogFrame>(window.get());
    EXPECT_EQ(answer(result), std::nullopt);

    auto second = showFormDialog<QString>(window.get(), [] { return nameForm(); });
    window.reset();
    EXPECT_EQ(answer(second), std::nullopt) << "the window went with the dialog in it";
}

TEST(FormDialog, TabKeepsTheFocusInsideTheDialog)
{
    auto window = shownWindow();
    // This field lies behind the dialog and can take the focus, so it gives Tab somewhere wrong to
    // go.
    auto* below = new QLineEdit(window.get());
    below->show();
    auto result = showFormDialog<QString>(window.get(), [] { return nameForm(); });
    auto* frame = shownChild<FormDialogFrame>(window.get());
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget())) << "after " << i + 1 << " tabs";
        // One step forward and two back move the focus back by one in each round, so the starting
        // point changes and wrapping is tried in both directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST(FormDialog, TurnsIntoTheFullWindowFormBelow600)
{
    auto window = shownWindow({800, 600});
    // The false makes the body one that does not scroll, which is why the dialog takes the full
    // height allowed, 600 - 48 = 552, rather than the height of its content.
    auto result = showFormDialog<QString>(window.get(), [] { return nameForm(false); });
    auto* frame = shownChild<FormDialogFrame>(window.get());
    EXPECT_FALSE(frame->isFullScreen());
    EXPECT_EQ(frame->width(), 560);
    EXPECT_EQ(frame->height(), 600 - 48) << "a form whose body does not scroll takes the height";

    window->resize(599, 600);
    EXPECT_TRUE(waitUntil([&] { return frame->isFullScreen(); }));
    // In the full-window layout the frame has no margin around it: it starts at (0, 0) and covers
    // all of the 599 by 600 pixels.
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 599, 600));
    EXPECT_NE(shownChild<QPushButton>(window.get(), QStringLiteral("save")), nullptr);
    EXPECT_TRUE(shownChild<QPushButton>(window.get(), QStringLiteral("save"))->isVisible());
}

TEST(FormDialog, GrowsWithItsContentAfterOpening)
{
    // Each case makes the body taller in its own way after the dialog is on screen: by showing a
    // hidden label or by adding fields to the layout.
    struct Case {
        const char* name;
        std::function<void(QWidget* body)> grow;
    };
    const Case cases[] = {
        {"an error line shown", [](QWidget* body) { body->findChild<QLabel*>(QStringLiteral("error"))->show(); }},
        {"rows added", [](QWidget* body) {
             for (int i = 0; i < 4; ++i) {
                 body->layout()->addWidget(new QLineEdit(body));
             }
         }},
    };
    for (const Case& c : cases) {
        auto window = shownWindow({800, 700});
        auto result = showFormDialog<QString>(window.get(), [] {
            FormDialogFrame* frame = nameForm();
            auto* error = new QLabel(QStringLiteral("Nie udało się zapisać.\nSprawdź dysk\ni spróbuj ponownie."));
            error->setObjectName(QStringLiteral("error"));
            // A hidden label takes no room in a layout, so the height measured at opening does not
            // include its three lines.
            error->hide();
            frame->body()->layout()->addWidget(error);
            return frame;
        });
        auto* frame = shownChild<FormDialogFrame>(window.get());
        QApplication::processEvents();
        const int opened = frame->height();
        c.grow(frame->body());
        auto* barrier = frame->parentWidget();
        EXPECT_TRUE(waitUntil([&] {
            // Being taller is not enough. The geometry must also equal what placeIn gives for the
            // barrier's size, so that the dialog is placed anew and not just stretched.
            return frame->height() > opened && frame->geometry() == frame->placeIn(barrier->size());
        })) << c.name << " stayed at its opening size";
        auto* save = shownChild<QPushButton>(window.get(), QStringLiteral("save"));
        // The save button sits below the body, so it would be the first to be pushed out of a
        // frame that grew too little. Its rectangle is mapped into the frame to compare the two.
        EXPECT_TRUE(frame->rect().contains(QRect(save->mapTo(frame, QPoint(0, 0)), save->size()))) << c.name;
        closeDialog(frame);
    }
}

TEST(FormDialog, DialogsStackAndTheNewestTakesTheKeys)
{
    auto window = shownWindow();
    auto form = showFormDialog<QString>(window.get(), [] { return nameForm(); });
    // The question opens on top of the form, and both count as open in the same host.
    auto question = confirmDelete(window.get(), QStringLiteral("Delete?"));
    EXPECT_EQ(DialogHost::of(window.get()).openCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(answer(question));
    EXPECT_TRUE(pending(form)) << "Escape closed only the question on top";
    EXPECT_TRUE(shownChild<FormDialogFrame>(window.get())->isAncestorOf(QApplication::focusWidget()))
        << "the focus went back into the form";
}

// However a dialog ends, the focus goes back to what opened it, or stays in its page: never on to the
// top menu, where the next Enter would navigate away.
TEST(FormDialog, FocusGoesBackToTheOpenerOrStaysInThePage)
{
    // openerStays tells which result to expect: true when the opener can take the focus back,
    // false when the case deletes or hides it first.
    struct Case {
        const char* name;
        bool openerStays;
        std::function<void(QWidget* opener, FormDialogFrame* frame)> end;
    };
    // The first three cases end the dialog in different ways and leave the opener alone. In the
    // last two the opener is gone or hidden before the dialog ends, so the focus needs another
    // place in the page.
    const Case cases[] = {
        {"saved", true, [](QWidget*, FormDialogFrame* frame) {
             QTest::mouseClick(frame->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
         }},
        {"closed", true, [](QWidget*, FormDialogFrame* frame) { closeDialog(frame); }},
        {"deleted", true, [](QWidget*, FormDialogFrame* frame) { delete frame; }},
        {"opener rebuilt", false, [](QWidget* opener, FormDialogFrame* frame) {
             delete opener;
             closeDialog(frame);
         }},
        {"opener hidden", false, [](QWidget* opener, FormDialogFrame* frame) {
             opener->hide();
             delete frame;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = shownWindow();
        auto* layout = new QVBoxLayout(window.get());
        auto* menu = new QPushButton(QStringLiteral("Pulpit"), window.get());
        layout->addWidget(menu);
        auto* page = new QWidget(window.get());
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLineEdit(page));
        // The opener is created last and is therefore last in the tab order. The next stop after
        // it wraps round to the menu button, which is just where the focus must not land.
        auto* opener = new QPushButton(QStringLiteral("Nowy klient"), page);
        pageLayout->addWidget(opener);
        layout->addWidget(page);
        QApplication::processEvents();
        opener->setFocus();
        ASSERT_TRUE(opener->hasFocus());
        // One case deletes the opener. The QPointer then becomes null, where a plain pointer would
        // dangle.
        QPointer<QPushButton> kept = opener;
        auto result = showFormDialog<QString>(window.get(), [] { return nameForm(); });
        auto* frame = shownChild<FormDialogFrame>(window.get());
        ASSERT_NE(frame, nullptr);
        c.end(opener, frame);
        // Every case ends the dialog, by a close or by deletion, so the future should finish; the
        // events after it let the focus settle before it is read.
        waitUntil([&] { return result.isFinished(); }, 1000);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        if (c.openerStays) {
            EXPECT_EQ(focus, kept.data());
        } else {
            // The page itself counts as well as its children, since it may hold the focus when it
            // has no better place for it.
            EXPECT_TRUE(focus == page || page->isAncestorOf(focus));
        }
        EXPECT_NE(focus, menu);
    }
}

// A way to dismiss a question without choosing one of its answers. The name becomes part of the
// test's name, so it may hold letters and digits but no spaces.
struct DismissCase {
    const char* name;
    std::function<void(QWidget* window)> dismiss;
};

class QuestionDismissal : public testing::TestWithParam<DismissCase> {};

// The three questions open one after another in the same window, and each must be answered before
// the next opens, since the dismissal acts on the dialog on top. The cautious answer is false for
// the deletion and the discarding, and stay for the unsaved changes.
TEST_P(QuestionDismissal, GivesTheCautiousAnswer)
{
    auto window = shownWindow();
    auto deletion = confirmDelete(window.get(), QStringLiteral("Delete the client?"));
    GetParam().dismiss(window.get());
    EXPECT_FALSE(answer(deletion));

    auto unsaved = askUnsavedChanges(window.get(), true);
    GetParam().dismiss(window.get());
    EXPECT_EQ(answer(unsaved), UnsavedChangesChoice::stay);

    auto discard = confirmDiscard(window.get());
    GetParam().dismiss(window.get());
    EXPECT_FALSE(answer(discard));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, QuestionDismissal,
    testing::Values(
        DismissCase{"Escape", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        DismissCase{"OutsideClick", [](QWidget* window) { clickOutside(window); }},
        DismissCase{"CloseButton",
            [](QWidget* window) {
                // The close button is looked up inside the barrier, which limits the search to the
                // open dialog and leaves out the rest of the window.
                auto* barrier = shownChild<QWidget>(window, QStringLiteral("dialogBarrier"));
                QTest::mouseClick(shownChild<QWidget>(barrier, QStringLiteral("dialogCloseButton")), Qt::LeftButton);
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Questions, EnterRightAfterOpeningGivesTheDefault)
{
    auto window = shownWindow();
    auto withSave = askUnsavedChanges(window.get(), true);
    // No events are run between opening and pressing, so the default button must have the focus as
    // soon as the function returns.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(answer(withSave), UnsavedChangesChoice::save);

    // Without a save action there is no save button, and the default moves to stay, so a hasty
    // Enter neither saves nor discards. Key_Enter is the key of the number pad, Key_Return the
    // main one.
    auto withoutSave = askUnsavedChanges(window.get(), false);
    EXPECT_EQ(shownChild<QPushButton>(window.get(), QStringLiteral("unsavedSave")), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(answer(withoutSave), UnsavedChangesChoice::stay);
}

TEST(Questions, ButtonsGiveTheirAnswers)
{
    auto window = shownWindow();
    // The buttons are found by object name, so these names must stay as they are even when the
    // visible texts are translated.
    const auto click = [&](const char* name) {
        QTest::mouseClick(shownChild<QPushButton>(window.get(), QString::fromLatin1(name)), Qt::LeftButton);
    };
    auto deletion = confirmDelete(window.get(), QStringLiteral("Delete?"));
    click("deleteConfirm");
    EXPECT_TRUE(answer(deletion));
    auto cancelled = confirmDelete(window.get(), QStringLiteral("Delete?"));
    click("deleteCancel");
    EXPECT_FALSE(answer(cancelled));

    auto discarded = askUnsavedChanges(window.get(), true);
    click("unsavedDiscard");
    EXPECT_EQ(answer(discarded), UnsavedChangesChoice::discard);
    auto stayed = askUnsavedChanges(window.get(), true);
    click("unsavedStay");
    EXPECT_EQ(answer(stayed), UnsavedChangesChoice::stay);

    // confirmDiscard uses the button names of the unsaved-changes question but answers with a
    // bool: true for discard, false for stay.
    auto discard = confirmDiscard(window.get());
    click("unsavedDiscard");
    EXPECT_TRUE(answer(discard));
    auto keep = confirmDiscard(window.get());
    click("unsavedStay");
    EXPECT_FALSE(answer(keep));
}

// Top edges of the buttons in the unsaved-changes question, by name.
std::map<QString, QRect> buttonRects(QWidget* window)
{
    std::map<QString, QRect> rects;
    for (const char* name : {"unsavedSave", "unsavedStay", "unsavedDiscard"}) {
        auto* button = shownChild<QPushButton>(window, QString::fromLatin1(name));
        // The rectangles are in window coordinates, so they can be compared whatever parent each
        // button has.
        rects[QString::fromLatin1(name)] = QRect(button->mapTo(window, QPoint(0, 0)), button->size());
    }
    return rects;
}

TEST(Questions, UnsavedChangesButtonsStackBelow560)
{
    auto window = shownWindow({559, 600});
    // Inside this test the variable hides the answer template; it just keeps the future while the
    // layout is checked.
    auto answer = askUnsavedChanges(window.get(), true);
    ASSERT_TRUE(waitUntil([&] { return shownChild<ChoiceDialog>(window.get())->isStacked(); }));
    // isStacked can change before the buttons have moved, so the layout gets a moment before it is
    // measured.
    QTest::qWait(10);
    auto rects = buttonRects(window.get());
    const QRect save = rects[QStringLiteral("unsavedSave")];
    const QRect stay = rects[QStringLiteral("unsavedStay")];
    const QRect discard = rects[QStringLiteral("unsavedDiscard")];
    EXPECT_LT(save.top(), stay.top());
    EXPECT_LT(stay.top(), discard.top());
    // bottom() is the last row inside the button, so one is taken off to get the gap: with save
    // ending at row 41 and stay starting at 50, it is 50 - 41 - 1 = 8.
    EXPECT_EQ(stay.top() - save.bottom() - 1, 8);
    EXPECT_EQ(save.width(), stay.width());
    EXPECT_EQ(save.width(), discard.width());

    // 560 is the first width with the buttons side by side. The order turns round: save is on top
    // of the stack but at the right end of the row.
    window->resize(560, 600);
    ASSERT_TRUE(waitUntil([&] { return !shownChild<ChoiceDialog>(window.get())->isStacked(); }));
    QTest::qWait(10);
    rects = buttonRects(window.get());
    EXPECT_EQ(rects[QStringLiteral("unsavedSave")].top(), rects[QStringLiteral("unsavedDiscard")].top());
    EXPECT_LT(rects[QStringLiteral("unsavedDiscard")].right(), rects[QStringLiteral("unsavedStay")].left());
    EXPECT_LT(rects[QStringLiteral("unsavedStay")].right(), rects[QStringLiteral("unsavedSave")].left());
}

TEST(Questions, ChoiceWithoutSecondaryActionAlignsItsButtonsToTheEnd)
{
    auto window = shownWindow();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    // The nullptr stands for the secondary action, and without it the buttons must still go to the
    // right end.
    auto* dialog = new ChoiceDialog(QStringLiteral("information"), QStringLiteral("Title"), QStringLiteral("Message"),
        nullptr, {ok});
    // The dialog is opened directly on the host, with a callback that ignores the answer, because
    // just the position of the button matters here.
    DialogHost::of(window.get()).open(dialog, DialogDismissal::barrierAndEscape, [](std::any) {});
    QTest::qWait(10);
    const int okRight = ok->mapTo(dialog, QPoint(ok->width(), 0)).x();
    EXPECT_EQ(dialog->width() - okRight, 24);
}

} // namespace

namespace {

TEST(Questions, ACustomChoiceAnswersByItsButtonsAndNothingWhenDismissed)
{
    auto window = shownWindow();
    // Every call builds a new dialog, as the one before it has been closed by the time the next is
    // needed.
    const auto open = [&window] {
        auto* unlink = new QPushButton(QStringLiteral("Unlink"));
        unlink->setObjectName(QStringLiteral("unlink"));
        auto* dialog = new ChoiceDialog(QStringLiteral("link-off"), QStringLiteral("Unlink?"), QStringLiteral("Message"),
            nullptr, {unlink});
        // The 7 is what the caller gets back in the optional, so a button's answer can be told
        // from a dismissal, which leaves it empty.
        QObject::connect(unlink, &QPushButton::clicked, dialog, [dialog] { closeDialogWith(dialog, 7); });
        return showQuestionDialog<int>(window.get(), dialog);
    };
    auto chosen = open();
    QTest::mouseClick(shownChild<QPushButton>(window.get(), QStringLiteral("unlink")), Qt::LeftButton);
    EXPECT_EQ(answer(chosen), std::optional<int>(7));

    auto escaped = open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(answer(escaped), std::nullopt);
}

} // namespace

namespace {

TEST(Questions, DestructiveQuestionShowsItsLabelAndAnswersTrueOnlyForIt)
{
    auto window = shownWindow();
    // The caller gives the label, but the buttons keep the object names of the delete question,
    // and the answer has the same meaning.
    auto unlink = confirmDestructive(window.get(), QStringLiteral("Unlink the vehicle?"), QStringLiteral("Odłącz"));
    auto* confirm = shownChild<QPushButton>(window.get(), QStringLiteral("deleteConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), QStringLiteral("Odłącz"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(answer(unlink));

    auto cancelled = confirmDestructive(window.get(), QStringLiteral("Unlink?"), QStringLiteral("Odłącz"));
    QTest::mouseClick(shownChild<QPushButton>(window.get(), QStringLiteral("deleteCancel")), Qt::LeftButton);
    EXPECT_FALSE(answer(cancelled));
}

TEST(Questions, MessageClosesOnlyByItsButtons)
{
    auto window = shownWindow();
    auto message = showMessageDialog(window.get(), QStringLiteral("Kopia zapisana."));
    clickOutside(window.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Both attempts get time to take effect before the future is checked.
    QTest::qWait(20);
    EXPECT_FALSE(message.isFinished());
    auto* ok = shownChild<QPushButton>(window.get(), QStringLiteral("messageOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // The focus on OK is what lets Return close the message without a click.
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return message.isFinished(); }));

    auto closed = showMessageDialog(window.get(), QStringLiteral("Kopia zapisana."));
    // The close button in the corner counts as one of the message's buttons, unlike the barrier
    // and Escape.
    auto* barrier = shownChild<QWidget>(window.get(), QStringLiteral("dialogBarrier"));
    QTest::mouseClick(shownChild<QWidget>(barrier, QStringLiteral("dialogCloseButton")), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return closed.isFinished(); }));
}

} // namespace
