/*
 * Tests a text field that asks an asynchronous source for suggestions and shows them in a list
 * under its input. Typed text goes to the source, the returned future fills the list, and arrows,
 * Enter, Escape or a click act on it; keys the field does not use travel on to its parent. Most
 * tests share a fixture whose source can be swapped, so answers may come at once, fail, or arrive
 * in a chosen order. The later tests cover where the list sits and when it closes.
 */
#include "core/widgets/suggestion_text_field.h"

#include "core/app_failure.h"
#include "core/async.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/widget_test_window.h"
#include "support/wait.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The order matters: tests refer to these options by index, so 1 is BMW and 2 is Citroën.
const QStringList three{QStringLiteral("Audi"), QStringLiteral("BMW"), QStringLiteral("Citroën")};

// Records the keys that the field lets pass on to its parent.
class KeySink final : public QWidget {
public:
    QList<int> passed;

protected:
    // The base handler is not called, so the event stays accepted and the key stops here instead
    // of going further up to the window.
    void keyPressEvent(QKeyEvent* event) override { passed << event->key(); }
};

// Puts the field inside a key-recording parent in a shown window and focuses its input, ready for
// typing. The callbacks capture this, so a fixture must stay at the address where it was built.
struct FieldFixture {
    std::unique_ptr<QWidget> window = shownWindow({600, 400});
    KeySink* sink = new KeySink();
    SuggestionTextField* field = nullptr;
    QStringList queries;
    int changes = 0;
    std::function<QFuture<QStringList>(const QString&)> source = [](const QString&) { return readyFuture(three); };

    FieldFixture()
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(sink);
        auto* inner = new QVBoxLayout(sink);
        field = new SuggestionTextField(
            [this](const QString& text) {
                // The source is looked up on every query, so a test can replace it after the field
                // has been built. The text is recorded first, whatever the source then returns.
                queries << text;
                return source(text);
            },
            QStringLiteral("Marka"));
        field->setOnChanged([this] { ++changes; });
        inner->addWidget(field);
        inner->addStretch(1);
        QApplication::processEvents();
        field->input()->setFocus();
    }

    // Types, then waits a limited time for the list. A timeout is not reported, so tests assert on
    // the list themselves; those that expect no list or hold back answers send the keys directly.
    void type(const QString& text) const
    {
        QTest::keyClicks(field->input(), text);
        waitUntil([&] { return field->optionList() != nullptr; }, 500);
    }

    void press(Qt::Key key) const { QTest::keyClick(field->input(), key); }
};

TEST(SuggestionTextField, ArrowsGoRoundTheOptions)
{
    FieldFixture f;
    f.type(QStringLiteral(" a"));
    ASSERT_NE(f.field->optionList(), nullptr);
    EXPECT_EQ(f.queries.last(), QStringLiteral("a")) << "the source gets the trimmed text";
    // With three options the indexes run from 0 to 2: Down from 2 wraps to 0, and Up from 0 wraps
    // to 2. The first Down goes from no highlight, -1, to 0.
    const struct {
        Qt::Key key;
        int highlight;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2},
        {Qt::Key_Up, 1}};
    for (const auto& step : steps) {
        f.press(step.key);
        EXPECT_EQ(f.field->highlighted(), step.highlight);
    }
    EXPECT_TRUE(f.sink->passed.isEmpty()) << "arrows with a list are the field's";

    f.press(Qt::Key_Escape);
    EXPECT_EQ(f.field->optionList(), nullptr);
    EXPECT_EQ(f.field->highlighted(), -1);
    EXPECT_EQ(f.sink->passed, QList<int>{Qt::Key_Escape}) << "Escape passes on";
    // Typing again brings the list back after Escape, and the old highlight must not survive in
    // it.
    f.type(QStringLiteral("u"));
    f.press(Qt::Key_Down);
    EXPECT_EQ(f.field->highlighted(), 0) << "the highlight starts again at the first option";
}

TEST(SuggestionTextField, EnterPicksTheHighlightedOptionOnce)
{
    FieldFixture f;
    f.type(QStringLiteral("b"));
    // Typing "b" has already counted as a change, so the pick is measured against this value and
    // must add exactly one.
    const int changesBefore = f.changes;
    f.press(Qt::Key_Return);
    EXPECT_EQ(f.sink->passed, QList<int>{Qt::Key_Return}) << "no highlight: the form gets Enter";
    EXPECT_EQ(f.field->text(), QStringLiteral("b"));

    // Two steps down reach index 1, BMW. Key_Enter is the keypad key, while Key_Return above is
    // the main one.
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Enter);
    EXPECT_EQ(f.field->text(), QStringLiteral("BMW"));
    EXPECT_EQ(f.field->optionList(), nullptr);
    EXPECT_EQ(f.changes, changesBefore + 1);
    // The single entry is the Return sent before anything was highlighted.
    EXPECT_EQ(f.sink->passed.size(), 1) << "a pick is not passed on";
    // Suggestions arrive through the event loop, so a list reopened by the picked text would show
    // up only after a short wait.
    QTest::qWait(20);
    EXPECT_EQ(f.field->optionList(), nullptr) << "the pick does not reopen the list";
}

TEST(SuggestionTextField, ClickPicksAnOption)
{
    FieldFixture f;
    f.type(QStringLiteral("c"));
    auto options = f.field->optionList()->findChildren<QWidget*>(QStringLiteral("suggestionOption"));
    ASSERT_EQ(options.size(), 3);
    QTest::mouseClick(options[2], Qt::LeftButton);
    EXPECT_EQ(f.field->text(), QStringLiteral("Citroën"));
    EXPECT_TRUE(f.field->input()->hasFocus()) << "the list never takes the focus";
    EXPECT_TRUE(waitUntil([&] { return f.field->optionList() == nullptr; }));
}

TEST(SuggestionTextField, FailingSourceShowsNoListAndKeysPassOn)
{
    FieldFixture f;
    f.source = [](const QString&) { return failedFuture<QStringList>(StorageFailure(QStringLiteral("disk"))); };
    QTest::keyClicks(f.field->input(), QStringLiteral("a"));
    QTest::qWait(20);
    EXPECT_EQ(f.field->optionList(), nullptr);
    // With no list open, Down has nothing to move through and belongs to the parent.
    f.press(Qt::Key_Down);
    EXPECT_EQ(f.sink->passed, QList<int>{Qt::Key_Down});
    EXPECT_EQ(f.field->text(), QStringLiteral("a"));
    // A failed lookup must not mark the field as invalid; the typed text is kept and can still be
    // used.
    EXPECT_FALSE(f.field->field()->errorText().has_value());
}

TEST(SuggestionTextField, AnswerForAnOlderTextIsDropped)
{
    FieldFixture f;
    std::vector<std::shared_ptr<QPromise<QStringList>>> answers;
    // Every query gets a promise that stays open until the test finishes it, which lets the
    // answers arrive in any order.
    f.source = [&answers](const QString&) {
        answers.push_back(std::make_shared<QPromise<QStringList>>());
        answers.back()->start();
        return answers.back()->future();
    };
    QTest::keyClicks(f.field->input(), QStringLiteral("ab"));
    // One query per key: answers[0] belongs to "a" and answers[1] to "ab".
    ASSERT_EQ(answers.size(), 2U);
    answers[1]->addResult(QStringList{QStringLiteral("Abarth")});
    answers[1]->finish();
    ASSERT_TRUE(waitUntil([&] { return f.field->optionList() != nullptr; }));
    // The answer for "a" comes last. If it were accepted, three options would replace the one that
    // fits the current text.
    answers[0]->addResult(three);
    answers[0]->finish();
    QTest::qWait(20);
    EXPECT_EQ(f.field->options(), QStringList{QStringLiteral("Abarth")});

    // An answer that arrives after Escape closed the list leaves it closed.
    QTest::keyClicks(f.field->input(), QStringLiteral("c"));
    ASSERT_EQ(answers.size(), 3U);
    f.press(Qt::Key_Escape);
    answers[2]->addResult(three);
    answers[2]->finish();
    QTest::qWait(20);
    EXPECT_EQ(f.field->optionList(), nullptr);
}

// The list rises over 200 ms to a surface with a soft shadow below it, and the field keeps typing.
TEST(SuggestionTextField, ListRisesWithAShadowAndLeavesTheFocusInTheField)
{
    FieldFixture f;
    f.type(QStringLiteral("a"));
    QWidget* list = f.field->optionList();
    ASSERT_NE(list, nullptr);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(list->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    // Read right after opening, while the shadow is still faint; it is compared with the same
    // value once the rise is over.
    const int openingAlpha = shadow->color().alpha();

    QTest::qWait(300);
    EXPECT_LT(openingAlpha, shadow->color().alpha()) << "the shadow grows in";
    const QImage shown = f.window->grab().toImage();
    // Two pixels under the middle of the list's lower edge, where the shadow falls. The second
    // point has the same height but lies 4 pixels from the window's right edge, so the two differ
    // by the shadow; a lower gray value is darker.
    const QPoint below = list->mapTo(f.window.get(), QPoint(list->width() / 2, list->height() + 2));
    const QPoint clear(f.window->width() - 4, below.y());
    EXPECT_LT(qGray(shown.pixel(below)), qGray(shown.pixel(clear))) << "a shadow below the surface";

    EXPECT_EQ(QApplication::focusWidget(), f.field->input());
    QTest::keyClicks(f.field->input(), QStringLiteral("u"));
    EXPECT_EQ(f.field->text(), QStringLiteral("au"));
}

TEST(SuggestionTextField, LosingTheFocusClosesTheList)
{
    FieldFixture f;
    // A second input in the same window, so the focus moves between widgets while the window stays
    // active.
    auto* other = new QLineEdit(f.sink);
    other->show();
    f.type(QStringLiteral("a"));
    ASSERT_NE(f.field->optionList(), nullptr);
    other->setFocus();
    EXPECT_TRUE(waitUntil([&] { return f.field->optionList() == nullptr; }));
}

// A field with its list open, and the steps that move the field in its window.
struct MovingFieldCase {
    const char* name;
    // Puts the field into the shown window.
    std::function<void(QWidget* window, SuggestionTextField* field)> place;
    std::vector<std::function<void(QWidget* window, SuggestionTextField* field)>> moves;
};

// Layouts react to the resize through events, so these are processed before anyone reads the
// field's new place.
void resizeTo(QWidget* window, QSize size)
{
    window->resize(size);
    QApplication::processEvents();
}

// Gives the point where the list's top left corner is expected, in window coordinates. A y equal
// to the input's height is the first pixel row below it.
QPoint bottomLeftOf(const SuggestionTextField* field)
{
    return field->input()->mapTo(field->window(), QPoint(0, field->input()->height()));
}

TEST(SuggestionTextField, ListFollowsItsFieldWhenTheWindowChanges)
{
    const MovingFieldCase cases[]{
        {"window resized with the field centred",
            [](QWidget* window, SuggestionTextField* field) {
                auto* layout = new QVBoxLayout(window);
                layout->addStretch(1);
                layout->addWidget(field, 0, Qt::AlignHCenter);
                layout->addStretch(1);
                field->setMinimumWidth(240);
            },
            {[](QWidget* window, SuggestionTextField*) { resizeTo(window, {800, 560}); },
                [](QWidget* window, SuggestionTextField*) { resizeTo(window, {700, 480}); }}},
        {"dialog switching to full-window and back",
            [](QWidget* window, SuggestionTextField* field) {
                auto* body = new QWidget();
                (new QVBoxLayout(body))->addWidget(field);
                static_cast<void>(showFormDialog<int>(window, [body] {
                    return new FormDialogFrame(QStringLiteral("Pojazd"), body, {}, {}, true, 480);
                }));
            },
            {[](QWidget* window, SuggestionTextField*) { resizeTo(window, {500, 420}); },
                [](QWidget* window, SuggestionTextField*) { resizeTo(window, {760, 520}); }}},
        {"scrolled form",
            [](QWidget* window, SuggestionTextField* field) {
                auto* scroll = new QScrollArea(window);
                auto* content = new QWidget();
                auto* column = new QVBoxLayout(content);
                // The space above and below makes the content taller than the 420 pixel window, so
                // the area can scroll.
                column->addSpacing(300);
                column->addWidget(field);
                column->addSpacing(600);
                scroll->setWidget(content);
                scroll->setWidgetResizable(true);
                (new QVBoxLayout(window))->addWidget(scroll);
                QApplication::processEvents();
                scroll->verticalScrollBar()->setValue(200);
            },
            {[](QWidget* window, SuggestionTextField*) {
                // Scrolling back from 200 to 120 moves the field 80 pixels down in the window,
                // while its place inside the content stays the same.
                window->findChild<QScrollArea*>()->verticalScrollBar()->setValue(120);
                QApplication::processEvents();
            }}},
    };
    for (const MovingFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = shownWindow({640, 420});
        auto* field = new SuggestionTextField([](const QString&) { return readyFuture(three); }, QStringLiteral("Marka"));
        c.place(window.get(), field);
        QApplication::processEvents();
        field->input()->setFocus();
        QTest::keyClicks(field->input(), QStringLiteral("a"));
        ASSERT_TRUE(waitUntil([&] { return field->optionList() != nullptr; }, 500));
        const QPoint opened = bottomLeftOf(field);
        // Checks the starting place first, so a failure after a move points to the following and
        // not to the opening.
        ASSERT_EQ(field->optionList()->geometry().topLeft(), opened);
        for (const auto& move : c.moves) {
            move(window.get(), field);
            // The list has to stay open during the move; closing and reopening it is not what is
            // tested.
            ASSERT_NE(field->optionList(), nullptr);
            EXPECT_EQ(field->optionList()->geometry().topLeft(), bottomLeftOf(field));
        }
        // Guards against a case that proves nothing: if the field ended where it began, a list
        // that never moved would pass as well. The last move of a case must therefore not restore
        // the starting place.
        EXPECT_NE(bottomLeftOf(field), opened) << "the case must move the field";
    }
}

TEST(SuggestionTextField, ListClosesWhenItsFieldIsHidden)
{
    FieldFixture f;
    f.type(QStringLiteral("a"));
    ASSERT_NE(f.field->optionList(), nullptr);
    // Hides the parent, not the field itself, so the list must also react when its field
    // disappears with an ancestor. There is no wait: the list is gone and the options are empty as
    // soon as hide() returns.
    f.sink->hide();
    EXPECT_EQ(f.field->optionList(), nullptr);
    EXPECT_TRUE(f.field->options().isEmpty());
}

} // namespace
