/*
 * Checks the geometry of AppPageBar, its back button and actions, and its use by a form that fills
 * the window. BarFixture puts a bar at the top of a shown window, and the tests change the bar,
 * let the events run and then measure its parts in the bar's own coordinates. The language is
 * shared by the whole application, so the test that changes it also restores it.
 */
#include "core/widgets/app_page_bar.h"

#include "core/widgets/elided_label.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/widget_test_window.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "support/wait.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QPushButton* fixedButton(int width)
{
    auto* button = new QPushButton();
    button->setFixedSize(width, 42);
    return button;
}

struct BarFixture {
    explicit BarFixture(int width = 800) : window(shownWindow({width, 600}))
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        bar = new AppPageBar(QStringLiteral("Zamówienia"), window.get());
        layout->addWidget(bar);
        layout->addStretch(1);
        bar->show();
    }
    void settle() const { QApplication::processEvents(); }
    [[nodiscard]] QRect in(QWidget* widget) const
    {
        // Mapping to the bar makes widgets with different parents comparable: the bar's left edge
        // is 0 and its right edge is the window's width.
        return QRect(widget->mapTo(bar, QPoint(0, 0)), widget->size());
    }

    // The window owns the bar through the parent link, so bar is a plain pointer that must not be
    // deleted or outlive it.
    std::unique_ptr<QWidget> window;
    AppPageBar* bar;
};

TEST(AppPageBar, PlacesTitleBackAndActions)
{
    BarFixture fixture;
    fixture.settle();
    EXPECT_EQ(fixture.bar->height(), 68);
    EXPECT_FALSE(fixture.bar->backButton()->isVisible());
    EXPECT_EQ(fixture.in(fixture.bar->titleLabel()).left(), 24);

    int backs = 0;
    fixture.bar->setBackAction([&] { ++backs; });
    auto* first = fixedButton(100);
    auto* second = fixedButton(60);
    fixture.bar->setActions({first, second});
    fixture.settle();
    ASSERT_TRUE(fixture.bar->backButton()->isVisible());
    EXPECT_EQ(fixture.in(fixture.bar->backButton()).top(), (68 - 40) / 2);
    // The back button moves the title from 24 to 80, which is 56 plus the same 24 again.
    EXPECT_EQ(fixture.in(fixture.bar->titleLabel()).left(), 56 + 24);
    // QRect::right() is the last pixel inside, so the outer edge is one more: 775 + 1 = 800 - 24.
    EXPECT_EQ(fixture.in(second).right() + 1, 800 - 24);
    EXPECT_EQ(fixture.in(second).left() - fixture.in(first).right() - 1, 8);
    EXPECT_EQ(fixture.in(first).top(), (68 - 42) / 2);

    QTest::mouseClick(fixture.bar->backButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);

    // New actions replace the old ones, which go; one kept stays.
    QPointer<QWidget> gone = first;
    // The second button is passed again and must survive the change. The 8 takes the place of the
    // 24 pixels at the end, so its outer edge moves from 776 to 792.
    fixture.bar->setActions({second}, 8);
    fixture.settle();
    // processEvents leaves deferred deletions waiting, so they are sent by hand before the pointer
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(fixture.in(second).right() + 1, 800 - 8);

    // An empty function takes the back action away, and the title returns to its first position.
    fixture.bar->setBackAction({});
    fixture.settle();
    EXPECT_FALSE(fixture.bar->backButton()->isVisible());
    EXPECT_EQ(fixture.in(fixture.bar->titleLabel()).left(), 24);
}

TEST(AppPageBar, LongTitleGivesWayToTheActions)
{
    BarFixture fixture(400);
    fixture.bar->setTitle(QString(80, u'W'));
    auto* action = fixedButton(120);
    fixture.bar->setActions({action});
    fixture.settle();
    EXPECT_EQ(fixture.in(action).right() + 1, 400 - 24);
    EXPECT_LE(fixture.in(fixture.bar->titleLabel()).right(), fixture.in(action).left());
}

TEST(AppPageBar, BackTooltipFollowsTheLanguage)
{
    BarFixture fixture;
    fixture.bar->setBackAction([] {});
    EXPECT_EQ(fixture.bar->backButton()->toolTip(), QStringLiteral("Wstecz"));
    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    QApplication::processEvents();
    EXPECT_EQ(fixture.bar->backButton()->toolTip(), QStringLiteral("Назад"));
    // Later tests expect the Polish texts.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

TEST(AppPageBar, FullWindowFormPutsItsCloseButtonInTheBar)
{
    auto window = shownWindow({800, 600});
    auto result = showFormDialog<int>(window.get(), [] {
        return new FormDialogFrame(QStringLiteral("Klient"), new QWidget(), {}, [] {}, true, 560);
    });
    auto* frame = shownChild<FormDialogFrame>(window.get());
    ASSERT_NE(frame, nullptr);
    // At 800 pixels the form is an ordinary dialog and shows no page bar.
    EXPECT_EQ(shownChild<AppPageBar>(window.get()), nullptr);

    window->resize(599, 600);
    ASSERT_TRUE(waitUntil([&] { return frame->isFullScreen(); }));
    QApplication::processEvents();
    auto* bar = shownChild<AppPageBar>(window.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title(), QStringLiteral("Klient"));
    EXPECT_EQ(bar->geometry().top(), 0);
    // The frame's own close button is moved into the bar, not copied, so the same pointer is
    // checked in both layouts.
    EXPECT_TRUE(bar->isAncestorOf(frame->closeButton()));
    EXPECT_EQ(frame->closeButton()->mapTo(bar, QPoint(0, 0)).x() + frame->closeButton()->width(), 599 - 8);

    window->resize(800, 600);
    ASSERT_TRUE(waitUntil([&] { return !frame->isFullScreen(); }));
    QApplication::processEvents();
    // The bar outlives the return to the dialog layout; it is hidden and has given the button
    // back.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(frame->closeButton()->isVisible());
    EXPECT_FALSE(bar->isAncestorOf(frame->closeButton()));
}

} // namespace
