/*
 * Drives the small form and table widgets as a user would, with simulated clicks, pointer moves
 * and keys, and reads back their state, texts and geometry. Inner parts such as the error label or
 * the segments are found by object name, so renaming those objects breaks the tests. Positions and
 * sizes are read after processEvents(), since layouts settle through the event loop. The last test
 * switches the application-wide localizations, which are shared state beyond its own widgets.
 */
#include "app/theme/app_fonts.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_table.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/hover_highlight.h"
#include "core/widgets/plate_chip.h"
#include "core/widgets/retranslate.h"
#include "core/widgets/widget_test_window.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

enum class Fruit { apple, pear, plum };

TEST(AppSegmented, EveryTapCallsOnChangedAlsoForTheSelectedSegment)
{
    QList<Fruit> changes;
    AppSegmented<Fruit> segments({{Fruit::apple, QStringLiteral("Apple")}, {Fruit::pear, QStringLiteral("Pear")}},
        Fruit::pear, [&](const Fruit& fruit) { changes << fruit; });
    segments.show();
    auto* apple = segments.findChild<AppSegment*>(QStringLiteral("segment0"));
    auto* pear = segments.findChild<AppSegment*>(QStringLiteral("segment1"));
    EXPECT_FALSE(apple->isChecked());
    EXPECT_TRUE(pear->isChecked());

    // The first click hits the segment that is already selected and must still be reported.
    // Neither click moves the check mark, because only setSelected() changes it.
    QTest::mouseClick(pear, Qt::LeftButton);
    QTest::mouseClick(apple, Qt::LeftButton);
    EXPECT_EQ(changes, (QList<Fruit>{Fruit::pear, Fruit::apple}));
    EXPECT_TRUE(pear->isChecked()) << "the owner decides the selection";
    EXPECT_FALSE(apple->isChecked());

    // No segment carries plum, so a value without a segment leaves the whole row unchecked.
    segments.setSelected(Fruit::plum);
    EXPECT_FALSE(apple->isChecked());
    EXPECT_FALSE(pear->isChecked());
}

TEST(AppSegmented, NeighboursShareOneLineAndWrapWhenNarrow)
{
    auto window = shownWindow({400, 200});
    auto* segments = new AppSegmented<int>({{1, QStringLiteral("Wszystkie")}, {2, QStringLiteral("Oczekujące")},
                                               {3, QStringLiteral("W trakcie")}},
        1, [](const int&) {}, window.get());
    segments->show();
    // No layout manages the segments here, so the test itself asks for the height that fits the
    // width.
    segments->setGeometry(0, 0, 400, segments->heightForWidth(400));
    QApplication::processEvents();
    const QRect first = segments->segments()[0]->geometry();
    const QRect second = segments->segments()[1]->geometry();
    // QRect::right() is left + width - 1, so equality means an overlap of one pixel: a first
    // segment at 0 with width 100 ends at 99, and the second starts at 99 too.
    EXPECT_EQ(second.left(), first.right()) << "the shared edge is one line";
    EXPECT_EQ(first.height(), 40);

    // At 150 pixels the second segment no longer fits beside the first and must start a new line
    // at the left edge.
    segments->setGeometry(0, 0, 150, segments->heightForWidth(150));
    QApplication::processEvents();
    const QRect wrapped = segments->segments()[1]->geometry();
    EXPECT_EQ(wrapped.top(), segments->segments()[0]->geometry().bottom()) << "lines overlap by one too";
    EXPECT_EQ(wrapped.left(), 0);
}

TEST(AppPanel, TitleBarOnlyWithATitleAndTheContentBelowIt)
{
    auto* plain = new QLabel(QStringLiteral("content"));
    AppPanel untitled(plain, std::nullopt, QMargins(16, 16, 16, 16));
    EXPECT_EQ(untitled.titleBar(), nullptr);
    EXPECT_EQ(untitled.findChild<QWidget*>(QStringLiteral("panelTitleBar")), nullptr);

    auto* content = new QLabel(QStringLiteral("content"));
    AppPanel titled(content, QStringLiteral("Klient"), QMargins(16, 16, 16, 16));
    titled.resize(300, 200);
    titled.show();
    QApplication::processEvents();
    ASSERT_NE(titled.titleBar(), nullptr);
    EXPECT_GE(titled.titleBar()->height(), 46);
    // bottom() is the bar's last pixel row, so + 1 gives the first row under it and + 16 the top
    // margin. With a bar 46 high at the top, the content starts at 45 + 1 + 16 = 62.
    EXPECT_EQ(content->geometry().top(), titled.titleBar()->geometry().bottom() + 1 + 16);
}

TEST(PlateChip, GrowsWithItsTextAtAFixedHeightAndScalesDownToFit)
{
    for (const bool large : {false, true}) {
        const PlateChip shortPlate(QStringLiteral("WX 1"), large);
        const PlateChip longPlate(QStringLiteral("WX 12345 ABCDEF"), large);
        EXPECT_EQ(shortPlate.sizeHint().height(), large ? 30 : 22);
        EXPECT_EQ(longPlate.sizeHint().height(), large ? 30 : 22);
        EXPECT_GT(longPlate.sizeHint().width(), shortPlate.sizeHint().width());
    }
    PlateChip fitted(QStringLiteral("WX 12345 ABCDEF"), true);
    fitted.setScaleToFit(true);
    // The natural width is read before resizing and serves as the base of the scale. Halving it
    // rounds down for an odd width, which is one reason why the check below allows 0.02 of
    // tolerance.
    const int natural = fitted.sizeHint().width();
    fitted.resize(natural / 2, 30);
    EXPECT_NEAR(fitted.scale(), 0.5, 0.02);
    fitted.resize(natural * 2, 30);
    EXPECT_DOUBLE_EQ(fitted.scale(), 1.0) << "never scaled up";
}

TEST(AppTableRow, OnlyTheRowUnderThePointerIsTinted)
{
    auto window = shownWindow({400, 200});
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int taps = 0;
    auto* first = new AppTableRow(new QLabel(QStringLiteral("one")), [&] { ++taps; });
    // This row gets no tap callback; clicking it must do nothing, which is why the two clicks at
    // the end count as one tap.
    auto* second = new AppTableRow(new QLabel(QStringLiteral("two")));
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch(1);
    QApplication::processEvents();
    EXPECT_GE(first->height(), 50);

    // The rows are direct children of the window, so their geometry is already in the coordinates
    // that mouseMove() expects.
    QTest::mouseMove(window.get(), first->geometry().center());
    EXPECT_TRUE(first->highlight()->isHovered());
    EXPECT_FALSE(second->highlight()->isHovered());
    QTest::mouseMove(window.get(), second->geometry().center());
    EXPECT_FALSE(first->highlight()->isHovered());
    EXPECT_TRUE(second->highlight()->isHovered());

    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(FieldErrorText, GivesTheMessageOfEachError)
{
    const auto& pl = AppLocalizations::forLanguage(AppLanguage::pl);
    const auto& uk = AppLocalizations::forLanguage(AppLanguage::uk);
    EXPECT_EQ(fieldErrorText(pl, FieldError::required, 150), QStringLiteral("To pole jest wymagane."));
    EXPECT_EQ(fieldErrorText(pl, FieldError::tooLong, 150), QStringLiteral("Maksymalna liczba znaków: 150."));
    EXPECT_EQ(fieldErrorText(uk, FieldError::tooLong, 1000), QStringLiteral("Максимум символів: 1000."));
    // An invalid value has no general text: without a message from the caller the result is
    // nullopt, and with one it is that message. When there is no error at all, the caller's
    // message is ignored.
    EXPECT_EQ(fieldErrorText(pl, FieldError::invalid, 150), std::nullopt);
    EXPECT_EQ(fieldErrorText(pl, FieldError::invalid, 150, QStringLiteral("Zły numer")), QStringLiteral("Zły numer"));
    EXPECT_EQ(fieldErrorText(pl, std::nullopt, 150, QStringLiteral("Zły numer")), std::nullopt);
}

TEST(AppTextField, ShowsTheValidatorsMessageOnceValidatedAndTheForcedErrorFirst)
{
    AppTextField field(QStringLiteral("Telefon"));
    // A validator answers nullopt for a valid text and the message to show otherwise; here only
    // the empty text is invalid.
    field.setValidator([](const QString& text) -> std::optional<QString> {
        return text.isEmpty() ? std::optional<QString>(QStringLiteral("Required")) : std::nullopt;
    });
    field.show();
    // The label exists from the start and is merely hidden, so it can be looked up before there is
    // an error.
    auto* error = field.findChild<QLabel*>(QStringLiteral("fieldError"));
    EXPECT_FALSE(error->isVisible()) << "no message before the form is validated";
    EXPECT_FALSE(field.validate());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Required"));

    QTest::keyClicks(field.input(), QStringLiteral("5"));
    EXPECT_FALSE(error->isVisible()) << "checked again on every edit";
    // The text is now "5", which the validator accepts, so "Taken" can come only from the forced
    // error. Clearing it falls back to the validator's answer, which is nullopt.
    field.setForcedError(QStringLiteral("Taken"));
    EXPECT_EQ(field.errorText(), QStringLiteral("Taken"));
    field.setForcedError(std::nullopt);
    EXPECT_EQ(field.errorText(), std::nullopt);
}

} // namespace

namespace {

// Unlike the test above, which sets the geometry by hand, this one leaves the height to two nested
// layouts. They have to respect the height that the segments need at a width of 150, or the last
// line would be cut off.
TEST(AppSegmented, ALayoutGivesWrappedSegmentsTheirHeight)
{
    auto window = shownWindow({400, 400});
    auto* column = new QVBoxLayout(window.get());
    auto* narrow = new QWidget();
    narrow->setFixedWidth(150);
    auto* inner = new QVBoxLayout(narrow);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* segments = new AppSegmented<int>(
        {{1, QStringLiteral("Wszystkie")}, {2, QStringLiteral("Oczekujące")}, {3, QStringLiteral("W trakcie")}}, 1,
        [](const int&) {});
    inner->addWidget(segments);
    column->addWidget(narrow);
    column->addStretch(1);
    QApplication::processEvents();
    const QRect last = segments->segments().last()->geometry();
    // Both values are in the segments' own coordinates; height() - 1 is the last pixel row inside
    // the widget.
    EXPECT_LE(last.bottom(), segments->height() - 1);
}

} // namespace

namespace {

TEST(AppTextField, ErrorTakesAtMostTheLinesSet)
{
    AppTextField field(QStringLiteral("Kwota"));
    field.resize(160, 200);
    field.show();
    // Each of the 40 placeholder characters becomes "Kwota ", giving 240 characters, enough to
    // need more than four lines at this width.
    field.setForcedError(QString(40, u'x').replace(u'x', QStringLiteral("Kwota ")));
    auto* error = field.findChild<QLabel*>(QStringLiteral("fieldError"));
    const int line = error->fontMetrics().lineSpacing();
    QApplication::processEvents();
    EXPECT_EQ(field.errorMaxLines(), 3);
    // The limit is a multiple of the font's line spacing, so it is computed from the label's own
    // metrics and not fixed in pixels.
    EXPECT_EQ(error->maximumHeight(), 3 * line);
    field.setErrorMaxLines(4);
    QApplication::processEvents();
    EXPECT_EQ(error->maximumHeight(), 4 * line);
    EXPECT_GT(error->height(), 3 * line) << "the fourth line is shown";
}

} // namespace

namespace {

enum class Stage { waiting, inProgress, done };

// Builds the same three values under different labels, so a test can relabel the options as a
// language change would. The enum is stored as an int, which the reader casts back.
QList<AppChoiceOption> stageOptions(const char* waiting, const char* inProgress, const char* done)
{
    return {{QString::fromUtf8(waiting), static_cast<int>(Stage::waiting)},
        {QString::fromUtf8(inProgress), static_cast<int>(Stage::inProgress)},
        {QString::fromUtf8(done), static_cast<int>(Stage::done)}};
}

TEST(AppChoiceField, KeepsTheChosenValueWhenRelabelledAndReportsOnlyUserChoices)
{
    AppChoiceField field(QStringLiteral("Status"));
    QList<Stage> chosen;
    QObject::connect(&field, &AppChoiceField::chosen, &field,
        [&](const QVariant& value) { chosen << static_cast<Stage>(value.toInt()); });
    field.setOptions(stageOptions("Oczekuje", "W trakcie", "Gotowe"));
    EXPECT_EQ(field.currentAs<Stage>(), Stage::waiting) << "the first option until one is set";
    // Picks the last option on purpose: if relabelling reset the field to its first option, the
    // check after it would see waiting instead of done.
    field.setCurrentValue(static_cast<int>(Stage::done));
    field.setOptions(stageOptions("Ожидает", "В работе", "Готов"));
    EXPECT_EQ(field.currentAs<Stage>(), Stage::done);
    EXPECT_EQ(field.input()->currentText(), QStringLiteral("Готов"));
    EXPECT_TRUE(chosen.isEmpty()) << "setting options or a value is no choice of the user";

    field.show();
    field.input()->setFocus();
    // Up moves from done, at index 2, to inProgress, at index 1. It is the first change made by
    // the user, so it is the only one in the list.
    QTest::keyClick(field.input(), Qt::Key_Up);
    EXPECT_EQ(chosen, QList<Stage>{Stage::inProgress});

    field.setForcedError(QStringLiteral("Zamknięte zamówienie"));
    EXPECT_TRUE(field.findChild<QLabel*>(QStringLiteral("fieldError"))->isVisible());
    EXPECT_EQ(field.input()->property("appInvalid").toBool(), true);
}

// Every widget that follows the language, a hidden one too, re-reads its texts in the new
// language; one deleted in between is no longer called.
TEST(RetranslateOnLanguageChange, EachLivingWidgetReadsTheNewLanguage)
{
    QWidget window;
    auto* shown = new QWidget(&window);
    auto* hidden = new QWidget(&window);
    hidden->hide();
    auto* gone = new QWidget(&window);
    QStringList calls;
    for (QWidget* widget : {static_cast<QWidget*>(&window), shown, hidden, gone}) {
        // Each callback notes the language it sees while running, so the list shows both how many
        // widgets were called and that the new texts were already in place.
        retranslateOnLanguageChange(widget, [&calls] { calls << AppLocalizations::of().localeName(); });
    }
    window.show();
    applyAppLocalizations(lookupAppLocalizations(u"uk"));
    QApplication::processEvents();
    EXPECT_EQ(calls, QStringList(4, QStringLiteral("uk")));
    // Deleting one of the four widgets must also end its callback, so the next switch gives three
    // entries. The list is cleared first to count that switch alone.
    delete gone;
    calls.clear();
    applyAppLocalizations(lookupAppLocalizations(u"pl"));
    QApplication::processEvents();
    EXPECT_EQ(calls, QStringList(3, QStringLiteral("pl")));
}

} // namespace
