/*
 * Lets a test work with a dialog by widget name, much as a user would. The helpers start from the
 * topmost dialog, look for a shown child in it and then click, type or read an error, so they
 * follow along when one dialog opens over another. The constructor binds the fakes before it
 * creates the router's view and the window, so whatever is built later finds them in the
 * container. A dialog's answer arrives as a future, which result waits for.
 */
#pragma once

// A shown window with the record stores as fakes, a fixed clock and a router whose pages are
// named by their location, for the record dialogs' tests.

#include "app/page_context.h"
#include "app/router.h"
#include "core/clock.h"
#include "core/container.h"
#include "core/data_revision.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/widget_test_window.h"
#include "support/fake_clock.h"
#include "support/fake_record_stores.h"
#include "support/frame_fakes.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Two branches, starting at /clients, with a guarded edit page under /orders for tests in which
// leaving a page can be refused.
inline RouteTree recordTestTree()
{
    // The object name is the route's path, while the property keeps the full location, so a test
    // can check both which page is shown and how it was reached.
    const auto named = [](const QString& path) {
        return Route{path, [path](const RouteState& state) {
                         auto* page = new QWidget();
                         page->setObjectName(path);
                         page->setProperty("location", state.location.toString());
                         return page;
                     },
            [](const RouteState& state) { return state.location.toString(); }, {}};
    };
    Route guarded{QStringLiteral("edit"), [](const RouteState&) { return new GuardedPage(); }, {}, {}};
    Route orders = named(QStringLiteral("/orders"));
    orders.routes = {guarded};
    RouteTree tree;
    tree.shell.branches = {orders, named(QStringLiteral("/clients"))};
    tree.initialLocation = QStringLiteral("/clients");
    return tree;
}

class RecordUiTest : public testing::Test {
protected:
    RecordUiTest()
    {
        stores.bindTo(container);
        container.bind<Clock>(clockProvider, clock);
        // Called for its effect alone; the cast drops the returned view.
        static_cast<void>(router.view());
        window = shownWindow({1000, 800});
        connect();
    }

    // The window is the context object, so the connection ends with it and the lambda cannot run
    // on a fixture that is being torn down.
    void connect()
    {
        QObject::connect(&container.read(dataRevisionProvider), &DataRevision::changed, window.get(),
            [this] { ++bumps; });
    }

    // The dialog on top of the window.
    [[nodiscard]] QWidget* top() const { return DialogHost::of(window.get()).topDialog(); }

    // Gives null when no dialog is open, so callers check the pointer before using it.
    template <class T = QWidget>
    [[nodiscard]] T* inTop(const QString& name) const
    {
        QWidget* dialog = top();
        return dialog ? shownChild<T>(dialog, name) : nullptr;
    }

    // A failed ASSERT leaves this function but not the calling test, which runs on. Events are
    // processed afterwards so that the click's effects are in place on return.
    void click(const QString& name)
    {
        auto* button = inTop<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        button->click();
        QApplication::processEvents();
    }

    // Types into a field as a user would (every edit is seen).
    void type(const QString& field, const QString& text, bool replace = true)
    {
        AppTextField* found = fieldIn(field);
        ASSERT_NE(found, nullptr) << field.toStdString();
        // Selecting everything and pressing Backspace empties the field through real key events.
        // With replace false the text goes in at the cursor.
        if (replace) {
            found->input()->selectAll();
            QTest::keyClick(found->input(), Qt::Key_Backspace);
        }
        QTest::keyClicks(found->input(), text);
    }

    // The text field of that name, also inside a suggestion field.
    [[nodiscard]] AppTextField* fieldIn(const QString& name) const
    {
        auto* widget = inTop<QWidget>(name);
        // The name may belong to the text field itself or to a widget around it; in the second
        // case the first text field inside is taken.
        if (auto* field = qobject_cast<AppTextField*>(widget)) {
            return field;
        }
        return widget ? widget->findChild<AppTextField*>() : nullptr;
    }

    [[nodiscard]] std::optional<QString> errorOf(const QString& field) const
    {
        AppTextField* found = fieldIn(field);
        // A missing field gives a text and not an empty result, so a test that expects no error
        // fails on a wrong name instead of passing.
        return found ? found->errorText() : std::optional<QString>(QStringLiteral("<no field>"));
    }

    // The widget lies whole inside the top dialog's scrolled view, as the user sees it, and the
    // dialog stands where its frame would place it now.
    [[nodiscard]] bool wholeInDialog(const QWidget* widget) const
    {
        QWidget* dialog = top();
        auto* frame = qobject_cast<OverlayDialog*>(dialog);
        auto* scroll = dialog ? dialog->findChild<QScrollArea*>() : nullptr;
        if (frame == nullptr || scroll == nullptr || widget == nullptr || !widget->isVisible()) {
            return false;
        }
        QWidget* view = scroll->viewport();
        // In viewport coordinates a widget scrolled off the top has a negative y. In a view 400
        // high, one at y 380 with height 40 ends at 420 and is not whole.
        const QRect shown(widget->mapTo(view, QPoint(0, 0)), widget->size());
        return view->rect().contains(shown) && dialog->geometry() == frame->placeIn(dialog->parentWidget()->size());
    }

    // Reading the result of an unfinished future would block for good, so a timeout is reported as
    // a failure and an empty value is returned.
    template <class T>
    T result(QFuture<T> future)
    {
        if (!waitUntil([&] { return future.isFinished(); })) {
            ADD_FAILURE() << "the dialog did not close";
            return T{};
        }
        return future.result();
    }

    // Members are destroyed in reverse order, so the window and its dialogs go before the router,
    // the stores and the container they use.
    Container container;
    FakeRecordStores stores;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    AppRouter router{recordTestTree()};
    std::unique_ptr<QWidget> window;
    PageContext context{container, router};
    // Counts data revision changes since the fixture was built; a test compares it to see whether
    // a dialog announced its write.
    int bumps = 0;
};
