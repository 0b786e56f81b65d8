#include "features/settings/ui/busy_button.h"

#include "core/widgets/widget_test_window.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// "Zapisz" pressed by keyboard: while it works the focus stays in its page, not on the top menu that
// follows in the window's chain, and it comes back to the button when the work ends.
TEST(BusyButton, KeepsTheFocusInItsPageWhileBusyAndTakesItBack)
{
    auto window = shownWindow();
    auto* layout = new QVBoxLayout(window.get());
    auto* menu = new QPushButton(QStringLiteral("Pulpit"), window.get());
    layout->addWidget(menu);
    auto* page = new QWidget(window.get());
    auto* pageLayout = new QVBoxLayout(page);
    auto* save = new BusyButton(BusyButton::SpinnerPlace::label, page);
    save->setLabel(QStringLiteral("Zapisz"));
    pageLayout->addWidget(save);
    layout->addWidget(page);
    QApplication::processEvents();
    save->setFocus();
    ASSERT_TRUE(save->hasFocus());

    save->setBusy(true);
    EXPECT_FALSE(menu->hasFocus());
    EXPECT_TRUE(page->hasFocus());
    save->setBusy(false);
    EXPECT_TRUE(save->hasFocus());

    // Moved elsewhere meanwhile, the focus stays where the user put it.
    save->setBusy(true);
    menu->setFocus();
    save->setBusy(false);
    EXPECT_TRUE(menu->hasFocus());
}

}  // namespace
