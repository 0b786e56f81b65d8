/*
 * Tests the package form, the package picker and the package tile on fake stores. A test opens a
 * dialog, types and clicks in the topmost one, then checks the error texts, the total, what the
 * store holds or the answer in the dialog's future. Two stored packages serve as common data, and
 * several expectations depend on their amounts and names.
 */
#include "features/service_packages/ui/service_package_form_dialog.h"
#include "features/service_packages/ui/service_package_picker_dialog.h"
#include "features/service_packages/ui/service_package_tile.h"

#include "app/theme/app_fonts.h"
#include "core/widgets/app_label.h"
#include "features/links/ui/record_ui_fixture.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Amounts are in hundredths: 12000 + 4550 = 16550, shown as 165,50 zł in the form and on the tile.
const ServicePackage inspection{QStringLiteral("p-1"), QStringLiteral("Przegląd okresowy"),
    {{QStringLiteral("Wymiana oleju"), 12000}, {QStringLiteral("Filtr powietrza"), 4550}}};
const ServicePackage brakes{QStringLiteral("p-2"), QStringLiteral("Hamulce"), {{QStringLiteral("Klocki"), 20000}}};

// Both packages are stored before a dialog opens, so the picker has two rows and a name check has
// something to collide with.
class ServicePackageDialogsTest : public RecordUiTest {
protected:
    ServicePackageDialogsTest()
    {
        stores.packages->put(inspection);
        stores.packages->put(brakes);
    }

    // Returns the visible fields of that name in the topmost dialog, one for each line of the
    // form. The list is a snapshot, so it is asked for again after lines are added or removed.
    [[nodiscard]] QList<AppTextField*> fields(const QString& name) const
    {
        QList<AppTextField*> shown;
        for (auto* field : top()->findChildren<AppTextField*>(name)) {
            if (field->isVisible()) {
                shown << field;
            }
        }
        return shown;
    }

    [[nodiscard]] QString total() const { return inTop<AppLabel>(QStringLiteral("packageTotal"))->text(); }

    // Sends real key presses, since setting the text in code would not count as an edit by the
    // user. The old text is removed first, so typing replaces it.
    static void typeInto(AppTextField* field, const QString& text)
    {
        field->input()->selectAll();
        QTest::keyClick(field->input(), Qt::Key_Backspace);
        QTest::keyClicks(field->input(), text);
    }
};

// A new form starts with one blank line. Its title and the package name are required, while an
// amount left empty is accepted without an error. Nothing may reach the store.
TEST_F(ServicePackageDialogsTest, NewPackageRefusesEmptyNameAndTitleButNotTheEmptyAmount)
{
    auto closed = showServicePackageFormDialog(window.get(), context);
    click(QStringLiteral("packageSave"));

    EXPECT_EQ(errorOf(QStringLiteral("packageName")), QStringLiteral("To pole jest wymagane."));
    ASSERT_EQ(fields(QStringLiteral("packageItemTitle")).size(), 1);
    EXPECT_EQ(fields(QStringLiteral("packageItemTitle")).first()->errorText(), QStringLiteral("To pole jest wymagane."));
    EXPECT_EQ(fields(QStringLiteral("packageItemAmount")).first()->errorText(), std::nullopt);
    EXPECT_EQ(stores.packages->count(QStringLiteral("create")), 0);
}

TEST_F(ServicePackageDialogsTest, RefusedAmountCountsZeroInTheTotal)
{
    auto closed = showServicePackageFormDialog(window.get(), context, inspection);
    EXPECT_EQ(total(), QStringLiteral("Razem brutto: 165,50 zł"));
    // Three decimals are refused, so this line counts as zero and only the 120,00 of the first one
    // is left.
    typeInto(fields(QStringLiteral("packageItemAmount")).at(1), QStringLiteral("12,345"));
    EXPECT_EQ(total(), QStringLiteral("Razem brutto: 120,00 zł"));
    typeInto(fields(QStringLiteral("packageItemAmount")).at(1), QStringLiteral("1 200"));
    EXPECT_EQ(total(), QStringLiteral("Razem brutto: 1\u00a0320,00 zł"));
}

TEST_F(ServicePackageDialogsTest, RemovingAMiddleLineKeepsTheOtherTextsInTheirRows)
{
    auto closed = showServicePackageFormDialog(window.get(), context);
    click(QStringLiteral("packageItemAdd"));
    click(QStringLiteral("packageItemAdd"));
    const QList<AppTextField*> titles = fields(QStringLiteral("packageItemTitle"));
    ASSERT_EQ(titles.size(), 3);
    for (int i = 0; i < 3; ++i) {
        typeInto(titles.at(i), QStringLiteral("Line %1").arg(i + 1));
    }
    auto removes = top()->findChildren<QToolButton*>(QStringLiteral("packageItemRemove"));
    removes.at(1)->click();
    QApplication::processEvents();

    QStringList shown;
    for (AppTextField* field : fields(QStringLiteral("packageItemTitle"))) {
        shown << field->text();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Line 1"), QStringLiteral("Line 3")}));
}

TEST_F(ServicePackageDialogsTest, HundredLinesDisableAddingAndOneLineItsRemoval)
{
    auto closed = showServicePackageFormDialog(window.get(), context);
    auto* remove = shownChild<QToolButton>(top(), QStringLiteral("packageItemRemove"));
    EXPECT_FALSE(remove->isEnabled());
    auto* add = inTop<QPushButton>(QStringLiteral("packageItemAdd"));
    // The form opens with one line, so 99 clicks bring it to 100, the most that can be added by
    // hand.
    for (int i = 1; i < 100; ++i) {
        add->click();
    }
    QApplication::processEvents();
    EXPECT_EQ(fields(QStringLiteral("packageItemTitle")).size(), 100);
    EXPECT_FALSE(add->isEnabled());
    // Back at 99 lines there is room for one more, so adding is possible again.
    shownChild<QToolButton>(top(), QStringLiteral("packageItemRemove"))->click();
    EXPECT_TRUE(add->isEnabled());
}

TEST_F(ServicePackageDialogsTest, AddedLinesGrowTheDialogUpToTheWindowThenItScrolls)
{
    auto closed = showServicePackageFormDialog(window.get(), context, inspection);
    auto* add = inTop<QPushButton>(QStringLiteral("packageItemAdd"));
    auto* total = inTop<QWidget>(QStringLiteral("packageTotal"));
    // The dialog takes its size on later turns of the event loop, so the starting layout is
    // awaited before any line is added.
    ASSERT_TRUE(waitUntil([&] { return wholeInDialog(add) && wholeInDialog(total); }));
    for (int i = 0; i < 4; ++i) {
        add->click();
    }
    EXPECT_TRUE(waitUntil([&] { return wholeInDialog(add) && wholeInDialog(total); }))
        << "the button and the total fell below the dialog's height of " << top()->height();

    // With 26 lines the form no longer fits. The dialog must stop at 48 less than the window's
    // height instead of growing past it.
    for (int i = 0; i < 20; ++i) {
        add->click();
    }
    EXPECT_TRUE(waitUntil([&] { return top()->height() == window->height() - 48; }))
        << "a long form takes the window's height and scrolls";
}

// The limit of 100 applies to the add button only. A package already stored with 120 lines must
// not lose any of them when it is opened and saved.
TEST_F(ServicePackageDialogsTest, StoredPackageOfMoreThanAHundredLinesLoadsAndSavesWhole)
{
    ServicePackage large{QStringLiteral("p-3"), QStringLiteral("Flota"), {}};
    for (int i = 1; i <= 120; ++i) {
        // Each line has its own title and amount, so the comparison at the end also notices lines
        // that were swapped or repeated.
        large.items.append({QStringLiteral("Line %1").arg(i), i * 100});
    }
    stores.packages->put(large);
    auto closed = showServicePackageFormDialog(window.get(), context, large);
    QApplication::processEvents();
    EXPECT_EQ(fields(QStringLiteral("packageItemTitle")).size(), 120);
    EXPECT_FALSE(inTop<QPushButton>(QStringLiteral("packageItemAdd"))->isEnabled()) << "only adding is capped";
    click(QStringLiteral("packageSave"));
    EXPECT_TRUE(result(closed));
    const auto saved = std::find_if(stores.packages->rows.cbegin(), stores.packages->rows.cend(),
        [](const ServicePackage& row) { return row.id == QStringLiteral("p-3"); });
    ASSERT_NE(saved, stores.packages->rows.cend());
    EXPECT_EQ(saved->items, large.items);
}

// The expected path is name, title 1, amount 1, title 2, amount 2. Four presses walk through it.
TEST_F(ServicePackageDialogsTest, EnterMovesFromTheNameThroughEveryLineField)
{
    auto closed = showServicePackageFormDialog(window.get(), context, inspection);
    QApplication::processEvents();
    const QList<AppTextField*> titles = fields(QStringLiteral("packageItemTitle"));
    const QList<AppTextField*> amounts = fields(QStringLiteral("packageItemAmount"));
    ASSERT_EQ(titles.size(), 2);
    const QList<QLineEdit*> order{fieldIn(QStringLiteral("packageName"))->input(), titles[0]->input(),
        amounts[0]->input(), titles[1]->input(), amounts[1]->input()};
    order.first()->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, so one wrong step also throws off the checks
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Enter from field " << i - 1;
    }
    EXPECT_FALSE(closed.isFinished()) << "Enter saves nothing";
}

// One attempt to rename a stored package. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct NameCase {
    const char* name;
    // Points at one of the constants above, both of which the fixture has stored.
    const ServicePackage* editing;
    QString typed;
    bool conflict;
};

// Reuses the dialog fixture with a parameter; each case gets fresh stores and a fresh window.
class ServicePackageNameCases : public ServicePackageDialogsTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ServicePackageNameCases, TakenNameConflictsOnlyWithAnotherPackage)
{
    const NameCase& c = GetParam();
    auto closed = showServicePackageFormDialog(window.get(), context, *c.editing);
    type(QStringLiteral("packageName"), c.typed);
    click(QStringLiteral("packageSave"));

    if (c.conflict) {
        EXPECT_EQ(errorOf(QStringLiteral("packageName")), QStringLiteral("Pakiet o tej nazwie już istnieje."));
        // Editing the name clears the error at once, without another save.
        type(QStringLiteral("packageName"), QStringLiteral("x"), false);
        EXPECT_EQ(errorOf(QStringLiteral("packageName")), std::nullopt);
    } else {
        EXPECT_TRUE(result(closed));
        // The spaces around the name are dropped on saving: " hAMULCE " is stored as "hAMULCE".
        EXPECT_EQ(stores.packages->find(c.editing->id)->name, c.typed.trimmed());
    }
}

// Names are compared without regard to case, so "HAMULCE" collides with "Hamulce" from another
// package. A package does not collide with itself, so its own name can be recased.
INSTANTIATE_TEST_SUITE_P(Cases, ServicePackageNameCases,
    testing::Values(NameCase{"AnothersNameRecased", &inspection, QStringLiteral("HAMULCE"), true},
        NameCase{"ItsOwnNameRecased", &brakes, QStringLiteral(" hAMULCE "), false}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ServicePackageDialogsTest, PickerEditThenAddGivesTheEditedLines)
{
    auto picked = showServicePackagePicker(window.get(), context);
    ASSERT_TRUE(waitUntil([&] { return inTop<QToolButton>(QStringLiteral("packageEdit")) != nullptr; }));
    // Sorted by name: "Hamulce" first.
    const QPointer<QWidget> oldPick = inTop(QStringLiteral("packagePick"));
    click(QStringLiteral("packageEdit"));
    typeInto(fields(QStringLiteral("packageItemAmount")).first(), QStringLiteral("250"));
    click(QStringLiteral("packageSave"));
    ASSERT_TRUE(waitUntil([&] { return top() && top()->objectName() == QStringLiteral("packagePickerDialog"); }));
    // The first listing filled the picker and the second follows the edit. Only after it can the
    // rows carry the new amount.
    ASSERT_TRUE(waitUntil([&] { return stores.packages->count(QStringLiteral("list")) == 2; }));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* pick = inTop(QStringLiteral("packagePick"));
        return pick != nullptr && pick != oldPick.data();
    }));
    click(QStringLiteral("packagePick"));

    const auto answer = result(picked);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->id, brakes.id);
    ASSERT_EQ(answer->items.size(), 1);
    // The 250 typed in the form is 25000 in hundredths, in place of the 20000 the package had when
    // the picker opened.
    EXPECT_EQ(answer->items.first().workGross, 25000);
}

TEST_F(ServicePackageDialogsTest, TileMovesItsTotalBeside480AndStaysOpenAcrossRebuilds)
{
    // The set of open packages lives outside the tiles. The narrow tile opens itself and is
    // destroyed, and the wide one built afterwards finds its package in the set and starts open.
    auto open = std::make_shared<QSet<QString>>();
    // One pixel on each side of the limit: at 479 the total is part of the small line, at 480 it
    // has a label of its own.
    for (const auto& [width, wide] : {std::pair{479, false}, std::pair{480, true}}) {
        ServicePackageTile tile(inspection, nullptr, 60, open, window.get());
        tile.resize(width, 80);
        tile.show();
        QApplication::processEvents();
        EXPECT_EQ(tile.isWide(), wide) << width;
        auto* small = tile.findChild<AppLabel*>(QStringLiteral("packageTileSmallLine"));
        EXPECT_EQ(small->text(), wide ? QStringLiteral("2 usługi") : QStringLiteral("2 usługi · 165,50 zł")) << width;
        EXPECT_EQ(tile.findChild<AppLabel*>(QStringLiteral("packageTileTotal"))->isVisible(), wide) << width;
        if (!wide) {
            tile.setOpen(true);
        }
        EXPECT_TRUE(tile.isOpen()) << width;
    }
}

}  // namespace
