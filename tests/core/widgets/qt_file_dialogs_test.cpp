/*
 * Checks the save and open dialogs from the outside: a request hands back a future, the visible
 * QFileDialog is looked up among the application's top-level widgets, and its settings are read.
 * The test then acts as the user by accepting, rejecting or deleting that dialog, and the future
 * must give the chosen path or nullopt. The lookup takes the first visible dialog it meets, so an
 * earlier one must be closed before the next is opened.
 */
#include "core/widgets/qt_file_dialogs.h"

#include "support/wait.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Polls until a visible file dialog exists; the result stays null if the wait gives up, so callers
// assert on it before use.
QFileDialog* openDialog()
{
    QFileDialog* found = nullptr;
    waitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                found = dialog;
                return true;
            }
        }
        return false;
    });
    return found;
}

TEST(QtFileDialogs, TheSaveDialogOffersTheNameAndFilterAndGivesTheChosenPath)
{
    QtFileDialogs dialogs;
    QTemporaryDir dir;
    QFuture<std::optional<QString>> chosen =
        dialogs.saveFile({QStringLiteral("kopia.zelbrinbackup"), {{QStringLiteral("Zelbrin One"), {QStringLiteral("zelbrinbackup")}}}});
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Zelbrin One (*.zelbrinbackup)")});
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().first().endsWith(QStringLiteral("/kopia.zelbrinbackup")));
    dialog->setDirectory(dir.path());
    dialog->selectFile(QStringLiteral("kopia.zelbrinbackup"));
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own handling still runs.
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(awaitFuture(chosen), dir.filePath(QStringLiteral("kopia.zelbrinbackup")));
}

// The given types come first and chosen; any other file can still be picked.
TEST(QtFileDialogs, TheOpenDialogOffersTheGivenTypeFirstThenEveryFile)
{
    QtFileDialogs dialogs;
    QFuture<std::optional<QString>> chosen =
        dialogs.openFile({{{QStringLiteral("Zelbrin One"), {QStringLiteral("zelbrinbackup")}}}});
    QFileDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(),
        (QStringList{QStringLiteral("Zelbrin One (*.zelbrinbackup)"), QStringLiteral("Wszystkie pliki (*)")}));
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Zelbrin One (*.zelbrinbackup)"));
    dialog->reject();
    EXPECT_EQ(awaitFuture(chosen), std::nullopt);
    waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); }, 500);
}

TEST(QtFileDialogs, CancellingOrLosingTheDialogGivesNone)
{
    QtFileDialogs dialogs;
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "cancelled");
        QFuture<std::optional<QString>> chosen = dialogs.openFile({});
        QFileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QFileDialog::tr("All Files (*)")});
        if (destroy) {
            delete dialog;
        } else {
            dialog->reject();
        }
        EXPECT_EQ(awaitFuture(chosen), std::nullopt);
        // Lets the closed dialog go away before the next round searches the top-level widgets
        // again.
        waitUntil([] { return QApplication::topLevelWidgets().isEmpty(); }, 500);
    }
}

}  // namespace
