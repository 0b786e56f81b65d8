/*
 * Runs the text widgets for real and checks what they lay out, show and report. Expected widths
 * are worked out with QFontMetrics from the font under test, so they follow the font in use. Tests
 * that depend on visibility, focus or a tooltip put their widgets in a window from shownWindow,
 * whose layout gives them to the window to own, and let processEvents run before they read the
 * result. The other tests work on an unshown widget.
 */
#include "core/widgets/app_multi_line_field.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/two_line_tile.h"
#include "core/widgets/hover_highlight.h"

#include "app/theme/app_fonts.h"
#include "core/text_rules.h"
#include "core/widgets/widget_test_window.h"
#include "support/wait.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString ellipsis = QStringLiteral("…");

struct ElideCase {
    const char* name;
    const char* text;
    int maxLines;
    int widthInChars;  // the label's width in widths of "M"
    // The exact count of shown lines, from which the expected height is worked out too.
    int lines;
    bool elided;
};

class ElidedLabelCases : public testing::TestWithParam<ElideCase> {};

TEST_P(ElidedLabelCases, WrapsAndElidesOnlyTheLastLine)
{
    const ElideCase& c = GetParam();
    ElidedLabel label(QString::fromUtf8(c.text), appFont(14), &AppPalette::text, c.maxLines);
    // Measured in the label's own font, so a case keeps its meaning when the font changes.
    const int width = c.widthInChars * QFontMetrics(label.font()).horizontalAdvance(u'M');
    label.resize(width, 200);
    const QStringList lines = label.shownLines();
    // Stops here on a wrong count, since last() below needs a line to read. The message joins the
    // lines with a bar to show where each one broke.
    ASSERT_EQ(lines.size(), c.lines) << lines.join(u'|').toStdString();
    EXPECT_EQ(label.isElided(), c.elided);
    EXPECT_EQ(lines.last().endsWith(ellipsis), c.elided);
    // Leaves out the last line, the one place an ellipsis may stand; with a single line the loop
    // doesn't run.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].endsWith(ellipsis)) << "line " << i;
    }
    for (const QString& line : lines) {
        // The added ellipsis counts towards the width too, so the text must be cut early enough to
        // leave room for it.
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(line), width);
    }
    // The height is that of the shown lines, not of the whole text: two lines give twice the line
    // spacing, even when more text was cut off.
    EXPECT_EQ(label.heightForWidth(width), c.lines * QFontMetrics(label.font()).lineSpacing());
}

// Twenty M's at eight to a line break into 8, 8 and 4, so three lines hold them with nothing cut.
// The address has three lines of its own but two are allowed, so it is elided although each would
// fit the width. Nine widths of M hold one eight-letter word but not both, which fills two lines
// exactly.
INSTANTIATE_TEST_SUITE_P(Kit, ElidedLabelCases,
    testing::Values(ElideCase{"ShortOnOneLine", "Kowalski", 1, 20, 1, false},
        ElideCase{"LongOnOneLine", "Warsztat Samochodowy Kowalski i Synowie spółka jawna", 1, 10, 1, true},
        ElideCase{"LongOnTwoLines", "Warsztat Samochodowy Kowalski i Synowie spółka jawna", 2, 10, 2, true},
        ElideCase{"FitsTwoLinesExactly", "Warsztat Kowalski", 2, 9, 2, false},
        ElideCase{"LineBreaksCount", "ul. Długa 5\n00-001 Warszawa\nPolska", 2, 30, 2, true},
        ElideCase{"OneLongWordBreaksAnywhere", "MMMMMMMMMMMMMMMMMMMM", 3, 8, 3, false}),
    [](const testing::TestParamInfo<ElideCase>& info) { return std::string(info.param.name); });

TEST(ElidedLabel, TooltipShowsUserTextAsWritten)
{
    auto window = shownWindow({400, 100});
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new ElidedLabel(QString(), appFont(14), &AppPalette::text);
    // Narrow enough to cut each of the texts below; the test asserts this before it asks for a
    // tooltip.
    label->setFixedWidth(60);
    layout->addWidget(label);
    // The first two hold tags, an entity and a double space, all of which would change if the
    // tooltip read them as HTML. The last is plain text for comparison.
    const char* texts[] = {"<b>Kowalski</b> i Synowie sp. j.", "A & B <i>Serwis</i>  &amp; spółka", "Jan Kowalski-Wiśniewski"};
    for (const char* raw : texts) {
        const QString text = QString::fromUtf8(raw);
        label->setText(text);
        QApplication::processEvents();
        ASSERT_TRUE(label->isElided()) << raw;
        // Asks for the tooltip directly, with no need to move the mouse and wait.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(label, &help);
        QLabel* tip = nullptr;
        // Qt shows a tooltip in a top-level label of its own with this object name, so it isn't
        // among the window's children. The visibility check passes over one that is already
        // hidden.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible()) {
                tip = qobject_cast<QLabel*>(top);
            }
        }
        ASSERT_NE(tip, nullptr) << raw;
        QTextDocument shown;
        // Makes the same choice as QLabel: automatic format counts as rich only when the text
        // looks like markup.
        const bool rich = tip->textFormat() == Qt::RichText
            || (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
        if (rich) {
            shown.setHtml(tip->text());
        } else {
            shown.setPlainText(tip->text());
        }
        // Compares what a reader sees, so the label may escape its text or not. An unescaped
        // "<b>Kowalski</b>" would come out as "Kowalski" and fail. toPlainText also turns no-break
        // spaces into plain ones, so those may be used to keep the double space.
        EXPECT_EQ(shown.toPlainText().toStdString(), text.toStdString());
    }
}

// A file can hold a client's name of megabytes; the label lays out only what it can show.
TEST(ElidedLabel, AMegabyteTextLaysOutOnlyItsStartAndStillEndsInAnEllipsis)
{
    const QFont font = appFont(14);
    const QString start = QStringLiteral("Jan Kowalski ");
    struct Case {
        const char* name;
        QString text;
        int maxLines;
    };
    // Each text has a million characters or more: 150,000 times the seven of "Serwis " is already
    // 1,050,000. They differ in where a line can break: at blanks, nowhere, or at line breaks in
    // the text itself.
    const std::vector<Case> cases{
        {"words on one line", start + QStringLiteral("Serwis ").repeated(150'000), 1},
        {"words on three lines", start + QStringLiteral("Serwis ").repeated(150'000), 3},
        {"one endless word", start + QString(1'000'000, u'M'), 2},
        {"many short lines", start + QStringLiteral("a\n").repeated(500'000), 2},
        // Past the laid-out start there is only room to spare, yet the text goes on.
        {"blanks then a word", start + QString(1'000'000, u' ') + QStringLiteral("koniec"), 1},
    };
    for (const Case& c : cases) {
        ElidedLabel label(c.text, font, &AppPalette::text, c.maxLines);
        label.resize(300, 100);
        // Only the layout is shortened; text() still returns the whole text.
        EXPECT_EQ(label.text().size(), c.text.size()) << c.name;
        // What is shaped for the size hint, the lines and the accessible name is the start only.
        EXPECT_LE(label.sizeHint().width(), QFontMetrics(font).horizontalAdvance(QString(shownTextLimit, u'M')) + 1)
            << c.name;
        EXPECT_LE(label.accessibleName().size(), shownTextLimit) << c.name;
        EXPECT_GT(label.heightForWidth(300), 0) << c.name;
        const QStringList lines = label.shownLines();
        // front() and back() below need at least one line.
        ASSERT_FALSE(lines.isEmpty()) << c.name;
        EXPECT_LE(lines.size(), c.maxLines) << c.name;
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Jan"))) << c.name << ": " << lines.front().toStdString();
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("…"))) << c.name << ": " << lines.back().toStdString();
        EXPECT_TRUE(label.isElided()) << c.name;
    }
}

TEST(FittedLabel, ScalesDownToItsWidthAndNeverCuts)
{
    FittedLabel label(QStringLiteral("1 234 567,89 zł"), appFont(24, 700), &AppPalette::text);
    // The size hint gives the text's width at full size, whatever the label's present width.
    const int natural = label.sizeHint().width();
    // Spare room of 20 pixels must not enlarge the text: the scale stops at 1.
    label.resize(natural + 20, label.sizeHint().height());
    EXPECT_DOUBLE_EQ(label.scale(), 1.0);
    // Half the width gives about half the scale. Whole pixels make it inexact: 201 halves to 100,
    // a scale of 0.498, hence the tolerance.
    label.resize(natural / 2, label.sizeHint().height());
    EXPECT_NEAR(label.scale(), 0.5, 0.02);
    EXPECT_LE(label.scale() * natural, label.width() + 0.01);
    EXPECT_EQ(label.minimumSizeHint().width(), 0) << "a layout may give it less than the text's width";
}

TEST(TwoLineTile, TapsByMouseAndKeysOnlyWithACallback)
{
    auto window = shownWindow({400, 300});
    auto* layout = new QVBoxLayout(window.get());
    int taps = 0;
    auto* tile = new TwoLineTile(QStringLiteral("Jan Kowalski"), QStringLiteral("600 100 200"), [&] { ++taps; });
    auto* still = new TwoLineTile(QStringLiteral("Anna Nowak"));
    layout->addWidget(tile);
    layout->addWidget(still);
    layout->addStretch(1);
    QApplication::processEvents();
    EXPECT_TRUE(tile->secondLineLabel()->isVisible());
    EXPECT_FALSE(still->secondLineLabel()->isVisible()) << "no second line given";

    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    tile->setFocus();
    QTest::keyClick(tile, Qt::Key_Return);
    QTest::keyClick(tile, Qt::Key_Space);
    // One click, Return and Space make three taps.
    EXPECT_EQ(taps, 3);
    // Without a callback the tile takes no focus, so Tab passes it by.
    EXPECT_EQ(still->focusPolicy(), Qt::NoFocus);

    auto* leading = new QWidget();
    leading->setFixedSize(40, 40);
    tile->setLeading(leading);
    // The layout must place the new widget before positions are compared.
    QApplication::processEvents();
    EXPECT_LT(leading->mapTo(tile, QPoint(0, 0)).x(), tile->titleLabel()->mapTo(tile, QPoint(0, 0)).x());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The enter event goes to the highlight inside the tile, and the tile must report the hover as
    // its own.
    QApplication::sendEvent(tile->findChild<HoverHighlight*>(), &enter);
    EXPECT_TRUE(tile->isHovered());
}

TEST(AppMultiLineField, KeepsNoBreakSpacesAndGrowsBetweenItsLineLimits)
{
    auto window = shownWindow({400, 400});
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new AppMultiLineField(QStringLiteral("Uwagi"), 2, 4);
    auto* next = new QLineEdit();
    layout->addWidget(field);
    layout->addWidget(next);
    layout->addStretch(1);
    QApplication::processEvents();
    // The height of the empty field, already at its lower limit of two lines.
    const int twoLines = field->input()->height();
    EXPECT_EQ(field->shownLines(), 2);

    // Qt's toPlainText would turn the no-break space into a plain one, so this fails if text()
    // relies on it alone.
    field->setText(QStringLiteral("100\u00A0zł\nlinia 2\nlinia 3"));
    EXPECT_EQ(field->text(), QStringLiteral("100\u00A0zł\nlinia 2\nlinia 3"));
    EXPECT_EQ(field->shownLines(), 3);
    EXPECT_GT(field->input()->height(), twoLines);
    // Seven lines are held to the upper limit of four.
    field->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    EXPECT_EQ(field->shownLines(), 4) << "scrolls beyond the most lines";

    field->input()->setFocus();
    QTest::keyClick(field->input(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab leaves the field instead of typing a tab";
    EXPECT_FALSE(field->text().contains(u'\t'));
}

TEST(AppMultiLineField, ShowsTheValidatorsMessageOnceValidatedAndTheForcedErrorFirst)
{
    AppMultiLineField field(QStringLiteral("Uwagi"));
    field.setValidator([](const QString& text) -> std::optional<QString> {
        return text.size() > 5 ? std::optional<QString>(QStringLiteral("Too long")) : std::nullopt;
    });
    field.setText(QStringLiteral("123456"));
    EXPECT_EQ(field.errorText(), std::nullopt) << "nothing before the form is validated";
    EXPECT_FALSE(field.validate());
    EXPECT_EQ(field.errorText(), QStringLiteral("Too long"));
    // After the first validate() a new text is checked as it is set, so the message goes without
    // another call.
    field.setText(QStringLiteral("12"));
    EXPECT_EQ(field.errorText(), std::nullopt);
    // The forced error shows although the validator accepts "12".
    field.setForcedError(QStringLiteral("Taken"));
    EXPECT_EQ(field.errorText(), QStringLiteral("Taken"));
}

} // namespace
