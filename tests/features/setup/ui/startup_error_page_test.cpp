/*
 * Checks the page shown when the application data cannot be opened: how it presents the data
 * folder, what its single button signals and how it follows a language change. Each test builds
 * the page directly, without the application around it, and finds its widgets by object name.
 */
#include "features/setup/ui/startup_error_page.h"

#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Long enough to need several lines at the page width used below, so that wrapping is really
// exercised.
const QString longPath = QStringLiteral(
    "/home/user/.local/share/Zelbrin/Zelbrin One/workspaces/0192f3a4-5b6c-7d8e-9fa0-b1c2d3e4f5a6{path}/data");

TEST(StartupErrorPage, ShowsTheWholePathWrappedAndCopyable)
{
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
    StartupErrorPage page(longPath);
    page.resize(420, 720);
    page.show();
    QApplication::processEvents();

    auto* folder = page.findChild<QTextEdit*>(QStringLiteral("startupErrorFolder"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->toPlainText(), QStringLiteral("Dane nie zostały zmienione. Katalog danych: ") + longPath);
    // Wrapped inside the narrow page rather than running past it.
    EXPECT_LE(folder->mapTo(&page, QPoint(folder->width(), 0)).x(), page.width());
    // At least three lines of text must fit, so the wrapped path is shown in full height rather
    // than cut to one line.
    EXPECT_GE(folder->height(), 3 * folder->fontMetrics().height());
    EXPECT_TRUE(folder->textInteractionFlags() & Qt::TextSelectableByMouse);

    folder->selectAll();
    folder->copy();
    // The selection also holds the sentence before the path, so only the end of the copied text is
    // compared.
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(longPath));
}

TEST(StartupErrorPage, RestoreButtonAsksForARestoreEveryTime)
{
    StartupErrorPage page(longPath);
    page.show();
    auto* restore = page.findChild<QPushButton*>(QStringLiteral("startupErrorRestore"));
    ASSERT_NE(restore, nullptr);
    EXPECT_TRUE(restore->isEnabled());
    QSignalSpy requested(&page, &StartupErrorPage::restoreRequested);
    QTest::mouseClick(restore, Qt::LeftButton);
    // The second click shows that the page does not disable its button after the first request.
    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 2);
    // Nothing else on the page: no retry, no exit.
    EXPECT_EQ(page.findChildren<QPushButton*>().size(), 1);
}

TEST(StartupErrorPage, RelabelsWhenTheLanguageChanges)
{
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
    StartupErrorPage page(longPath);
    page.show();
    auto* restore = page.findChild<QPushButton*>(QStringLiteral("startupErrorRestore"));
    auto* title = page.findChild<QLabel*>(QStringLiteral("startupErrorTitle"));
    EXPECT_EQ(restore->text(), QStringLiteral("Przywróć z kopii"));

    // The page is already open, so it must replace its texts in place; the folder path has to
    // survive that.
    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    QApplication::processEvents();
    EXPECT_EQ(restore->text(), QStringLiteral("Відновити з копії"));
    EXPECT_EQ(title->text(), QStringLiteral("Не вдається відкрити дані застосунку"));
    EXPECT_TRUE(page.findChild<QTextEdit*>()->toPlainText().endsWith(longPath));
    // The localization is shared by the process, so Polish is put back for later tests.
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
}

} // namespace
