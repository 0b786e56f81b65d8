// Scenes of the shared widgets: panels, table, segments, plates, banner, dialogs, pager, suggestions.
#include "screenshots/screenshot_scenes.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/async.h"
#include "core/widgets/app_choice_field.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_multi_line_field.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_segmented.h"
#include "core/widgets/app_switch.h"
#include "core/widgets/app_table.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/choice_dialog.h"
#include "core/widgets/confirm_dialogs.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/error_banner.h"
#include "core/widgets/form_dialog_frame.h"
#include "core/widgets/list_pagination.h"
#include "core/widgets/paged_search_list.h"
#include "core/widgets/plate_chip.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/suggestion_text_field.h"
#include "core/widgets/two_line_tile.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page-coloured backdrop with a column of content.
class Page final : public QWidget {
public:
    Page()
    {
        column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(16);
    }
    // Public so that the scene functions can append to it directly. The layout is installed on the
    // page, which owns it and the widgets added to it.
    QVBoxLayout* column;

protected:
    // The colour is looked up at each paint and not stored, so a repaint picks up the palette that
    // applies to this widget at that moment.
    void paintEvent(QPaintEvent* /*event*/) override { QPainter(this).fillRect(rect(), AppPalette::of(this).pageBackground); }
};

// Lays out one row as three cells with stretch 2:1:1, the same shares as tableHeadings(), and the
// two must change together or the columns stop lining up. The texts are UTF-8 and are copied into
// QStrings here, so the pointers need to live only for the duration of the call.
QWidget* tableRowContent(const char* name, const char* plate, const char* amount)
{
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromUtf8(name));
    row->addWidget(label, 2);
    auto* chipBox = new QWidget();
    auto* chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(0, 0, 0, 0);
    // An empty plate adds no chip, yet chipBox still takes its share of the width. The amount
    // therefore stays in the third column, as in the total row of panelScene().
    if (*plate != '\0') {
        chipRow->addWidget(new PlateChip(QString::fromUtf8(plate)));
    }
    // The stretch takes up the spare width, so the chip sits at the left at its own size and does
    // not fill the cell.
    chipRow->addStretch(1);
    row->addWidget(chipBox, 1);
    auto* money = new QLabel(QString::fromUtf8(amount));
    appMoneyStyle().applyTo(money);
    money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(money, 1);
    return content;
}

// The stretch factors repeat those of tableRowContent(). The middle heading is a long one for a
// column that gets about a quarter of the width, and the last is right-aligned to stand over the
// amounts.
QWidget* tableHeadings()
{
    auto* headings = new QWidget();
    auto* row = new QHBoxLayout(headings);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AppTableHeading(QStringLiteral("KLIENT")), 2);
    row->addWidget(new AppTableHeading(QStringLiteral("NUMER REJESTRACYJNY POJAZDU")), 1);
    row->addWidget(new AppTableHeading(QStringLiteral("KWOTA"), Qt::AlignRight), 1);
    return headings;
}

QWidget* panelScene()
{
    auto* page = new Page();
    auto* table = new QWidget();
    auto* rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    // Without spacing the bands and rows touch, so the table reads as one surface.
    rows->setSpacing(0);
    rows->addWidget(new AppTableBand(tableHeadings()));
    // The first two rows get a callback, though an empty one, and the third gets none, so the
    // picture holds both kinds of row.
    rows->addWidget(new AppTableRow(tableRowContent("Anna Kowalska", "WX 12345", "1 250,00 zł"), [] {}));
    rows->addWidget(new AppTableRow(tableRowContent("Piotr Nowak-Wiśniewski", "KR 9A771", "89,90 zł"), [] {}));
    rows->addWidget(new AppTableRow(tableRowContent("Zakład Usługowy „Auto”", "PO 5GH20", "12 000,00 zł")));
    // The total agrees with the rows above: 1 250,00 + 89,90 + 12 000,00 = 13 339,90. Change it
    // together with them.
    rows->addWidget(new AppTableBand(tableRowContent("Razem", "", "13 339,90 zł")));
    // Zero padding lets the bands and rows run to the panel's edges; the plain panel below keeps
    // 16 pixels on each side.
    page->column->addWidget(new AppPanel(table, QStringLiteral("Ostatnie zamówienia"), QMargins(0, 0, 0, 0)));
    auto* plain = new QLabel(QStringLiteral("Panel bez tytułu, obramowanie w kolorze akcentu."));
    // The accent colour is read once, while the scene is being built, unlike the page background,
    // which is looked up at each paint.
    page->column->addWidget(new AppPanel(plain, std::nullopt, QMargins(16, 16, 16, 16), AppPalette::of().accent));
    page->column->addStretch(1);
    return page;
}

// Shows one set of options in three states: the second selected at full width, the fourth selected
// in a narrow box, and none selected.
QWidget* segmentsScene()
{
    auto* page = new Page();
    const AppSegmented<int>::Options options{{0, QStringLiteral("Wszystkie")}, {1, QStringLiteral("Oczekujące")},
        {2, QStringLiteral("W trakcie")}, {3, QStringLiteral("Gotowe")}, {4, QStringLiteral("Archiwum")}};
    page->column->addWidget(new AppSegmented<int>(options, 1, [](const int&) {}));
    auto* narrow = new QWidget();
    // Five segments share 260 pixels here, which would be 52 pixels each if split evenly, so this
    // is the tight case for the labels.
    narrow->setFixedWidth(260);
    auto* narrowLayout = new QVBoxLayout(narrow);
    narrowLayout->setContentsMargins(0, 0, 0, 0);
    narrowLayout->addWidget(new AppSegmented<int>(options, 3, [](const int&) {}));
    page->column->addWidget(narrow);
    // std::nullopt stands for no selection, a state that no option value can express.
    page->column->addWidget(new AppSegmented<int>(options, std::nullopt, [](const int&) {}));
    auto* switches = new QHBoxLayout();
    // One switch is turned on and the other keeps its initial state, side by side for comparison.
    auto* on = new AppSwitch();
    on->setChecked(true);
    switches->addWidget(on);
    switches->addWidget(new AppSwitch());
    switches->addStretch(1);
    page->column->addLayout(switches);
    page->column->addStretch(1);
    return page;
}

// Puts a short, a usual and an overlong plate in a row, first in the normal size and then in the
// large one, so that each length can be compared between the sizes.
QWidget* platesScene()
{
    auto* page = new Page();
    for (const bool large : {false, true}) {
        auto* row = new QHBoxLayout();
        row->addWidget(new PlateChip(QStringLiteral("WX 1"), large));
        row->addWidget(new PlateChip(QStringLiteral("KR 9A771"), large));
        row->addWidget(new PlateChip(QStringLiteral("WPI 12345 ABCDEFG"), large));
        row->addStretch(1);
        page->column->addLayout(row);
    }
    auto* fitted = new QWidget();
    // The box is narrower than the large chip's text needs. The row inside has no margins and no
    // stretch, so the chip has the full 90 pixels to fit itself into.
    fitted->setFixedWidth(90);
    auto* fittedLayout = new QHBoxLayout(fitted);
    fittedLayout->setContentsMargins(0, 0, 0, 0);
    auto* chip = new PlateChip(QStringLiteral("WPI 12345 ABCDEFG"), true);
    chip->setScaleToFit(true);
    fittedLayout->addWidget(chip);
    page->column->addWidget(new QLabel(QStringLiteral("Zmniejszona do 90 px:")));
    page->column->addWidget(fitted);
    page->column->addStretch(1);
    return page;
}

QWidget* bannerScene()
{
    auto* page = new Page();
    page->column->addWidget(new ErrorBanner(QStringLiteral("Nie udało się zapisać zmian. Spróbuj ponownie.")));
    auto* field = new AppTextField(QStringLiteral("Telefon"));
    field->setText(QStringLiteral("12"));
    // Long enough to wrap over several lines at this scene's width: 480 pixels less two margins of
    // 24 leave 432. The text itself states the expected result, no more than three lines with the
    // rest cut off.
    field->setForcedError(QStringLiteral("Ten numer telefonu ma już inny klient. Bardzo długi komunikat, który "
                                         "zawija się na kilka wierszy, ale nigdy na więcej niż trzy, bo resztę "
                                         "ucina pole, żeby formularz nie rozjechał się zupełnie na boki i w dół."));
    page->column->addWidget(field);
    auto* help = new AppTextField(QStringLiteral("Nazwa"));
    // This field has help text and no error, so the line under it can be compared with the error
    // under the field above.
    help->setHelpText(QStringLiteral("Tekst pomocy pod polem."));
    page->column->addWidget(help);
    page->column->addStretch(1);
    return page;
}

// Creates a new body on each call, with no parent; the dialog frame that receives it takes it from
// there. The banner comes last, under the fields.
QWidget* formBody()
{
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const char* label : {"Imię i nazwisko", "Telefon", "Notatka"}) {
        layout->addWidget(new AppTextField(QString::fromUtf8(label)));
    }
    layout->addWidget(new ErrorBanner(QStringLiteral("Nie udało się zapisać klienta.")));
    return body;
}

// Serves both the 900 and the 480 pixel wide form scenes, so any difference between those pictures
// comes from the window size alone.
void openForm(QWidget* window)
{
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"));
    setAppButtonKind(cancel, AppButtonKind::text);
    auto* save = new QPushButton(QStringLiteral("Zapisz"));
    setAppButtonKind(save, AppButtonKind::filled);
    // The builder captures the local button pointers by reference, so it has to run before
    // openForm() returns. The result is not waited for, because the picture needs the dialog left
    // open, and neither button is given a handler here.
    [[maybe_unused]] auto result = showFormDialog<bool>(window, [&] {
        return new FormDialogFrame(QStringLiteral("Nowy klient"), formBody(), {cancel, save}, [] {}, true, 560);
    });
}

// Gives the dialog scenes a page with some text on it, so that it can be seen how the dialog sits
// over the content.
QWidget* backdrop()
{
    auto* page = new Page();
    page->column->addWidget(new QLabel(QStringLiteral("Strona pod spodem")));
    page->column->addStretch(1);
    return page;
}

QWidget* pagerScene()
{
    auto* page = new Page();
    auto* pager = new ListPagination([](qint64) {});
    // The two pagers get the same numbers except for the second argument, 1 here and 0 below, so
    // they differ only in position.
    pager->setState(25, 1, 25, 60);
    page->column->addWidget(pager);
    auto* first = new ListPagination([](qint64) {});
    first->setState(25, 0, 25, 60);
    page->column->addWidget(first);
    page->column->addStretch(1);
    return page;
}

QWidget* pagedListScene()
{
    auto* page = new Page();
    auto* filters = new AppSegmented<int>({{0, QStringLiteral("Wszystkie")}, {1, QStringLiteral("W trakcie")}}, 0,
        [](const int&) {});
    // The fields for the create button and the wrappers are spelled out as empty, so the list
    // shows just its filters and header besides the rows. The header comes from tableHeadings(),
    // whose column shares match the rows built below.
    PagedSearchListOptions options{.emptyText = QStringLiteral("Brak klientów."), .createButton = nullptr,
        .filters = filters, .header = new AppTableBand(tableHeadings()), .searchFieldWrapper = {},
        .firstRowWrapper = {}};
    // The loader ignores the search text and answers with a finished future, so no real loading
    // delays the picture.
    auto* list = new PagedSearchList<QString>(
        [](qint64 pageNumber, const QString&) {
            PagedResult<QString> result{{}, 60};
            for (int i = 0; i < 5; ++i) {
                // Page numbers start at 0 and count in steps of 25: page 0 gives Klient 1 to
                // Klient 5, page 1 would start at Klient 26. Five items are enough for the
                // picture, while the result still carries 60 beside them.
                result.items << QStringLiteral("Klient %1").arg(pageNumber * 25 + i + 1);
            }
            return readyFuture(result);
        },
        [](const QString& name) {
            // The temporary byte array lives until the end of the full expression, and
            // tableRowContent() copies the text before that, so the pointer is valid for as long
            // as it is used.
            return new AppTableRow(tableRowContent(name.toUtf8().constData(), "WX 12345", "100,00 zł"), [] {});
        },
        std::move(options));
    auto* panel = new AppPanel(list, std::nullopt, QMargins(0, 0, 0, 0));
    // The stretch hands the panel all the remaining height, which is why this scene has no stretch
    // after it as the others do.
    page->column->addWidget(panel, 1);
    return page;
}

QWidget* suggestionScene()
{
    auto* page = new Page();
    // The source returns the same six names whatever is typed. They all begin with A, so they fit
    // the letter that typeIntoSuggestions() enters.
    auto* field = new SuggestionTextField(
        [](const QString&) {
            return readyFuture(QStringList{QStringLiteral("Audi"), QStringLiteral("Alfa Romeo"), QStringLiteral("Aston Martin"),
                QStringLiteral("Abarth"), QStringLiteral("Acura"), QStringLiteral("Aixam")});
        },
        QStringLiteral("Marka"));
    // typeIntoSuggestions() finds the field by this name. The page holds a second field of the
    // same type, so a search by type alone would not say which one is meant.
    field->setObjectName(QStringLiteral("brand"));
    page->column->addWidget(field);
    // The second field has neither a label nor suggestions and shows the bare look.
    auto* bare = new SuggestionTextField([](const QString&) { return readyFuture(QStringList()); });
    page->column->addWidget(bare);
    page->column->addStretch(1);
    return page;
}

// Works only on the page built by suggestionScene(), as it uses the field named there without a
// check. The order is fixed: activate, focus, type, let the list open, then move in it.
void typeIntoSuggestions(QWidget* window)
{
    auto* field = window->findChild<SuggestionTextField*>(QStringLiteral("brand"));
    // Qt gives keyboard focus to a widget only inside the active window, so the window is
    // activated before setFocus().
    QApplication::setActiveWindow(window);
    field->input()->setFocus();
    QTest::keyClicks(field->input(), QStringLiteral("A"));
    // Suggestions arrive through futures and the list opens through the event loop. These rounds
    // let that work finish before the arrow keys are sent, which need an open list to move in.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
    }
    QTest::keyClick(field->input(), Qt::Key_Down);
    QTest::keyClick(field->input(), Qt::Key_Down);
    // The list has risen to its full elevation.
    QTest::qWait(250);
}

QPushButton* barButton(const QString& text, const char* icon, AppButtonKind kind)
{
    auto* button = new QPushButton(text);
    button->setIcon(appIcon(QString::fromLatin1(icon)));
    setAppButtonKind(button, kind);
    return button;
}

// Takes the context because the back button's tooltip comes from the translations of the scene's
// language. The titles and button texts are literals and stay the same in each language.
QWidget* pageBarScene(const ScreenshotContext& context)
{
    auto* page = new Page();
    // The page's usual margins and spacing are dropped so that the bars span the whole width and
    // touch each other.
    page->column->setContentsMargins(0, 0, 0, 0);
    page->column->setSpacing(0);
    const AppLocalizations& texts = lookupAppLocalizations(context.language);
    auto* plain = new AppPageBar(QStringLiteral("Zamówienia"));
    plain->setActions({barButton(QStringLiteral("Pakiety usług"), "package-variant", AppButtonKind::outlined),
        barButton(QStringLiteral("Nowe zamówienie"), "plus", AppButtonKind::filled)});
    page->column->addWidget(plain);
    // The long title competes for width with the back button and two actions; as its own text
    // says, the title is the one that has to give way.
    auto* back = new AppPageBar(QStringLiteral("Zamówienie nr 1234 — bardzo długi tytuł, który musi ustąpić"));
    back->setBackAction([] {});
    back->backButton()->setToolTip(texts.pageBack());
    auto* print = new QToolButton();
    print->setIcon(appIcon(u"printer"));
    // A 24 pixel icon in a 40 pixel button leaves 8 pixels on each side.
    print->setIconSize(QSize(24, 24));
    print->setFixedSize(40, 40);
    back->setActions({print, barButton(QStringLiteral("Zapisz"), "content-save", AppButtonKind::filled)});
    page->column->addWidget(back);
    page->column->addStretch(1);
    return page;
}

QWidget* textWidgetsScene()
{
    auto* page = new Page();
    auto* panel = new QWidget();
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString longName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Kowalski i Synowie spółka jawna");
    auto* withPlate = new TwoLineTile(QStringLiteral("Volkswagen Passat 2.0 TDI Highline"), longName, [] {});
    auto* plateBox = new QWidget();
    // The tile's leading part has a fixed width of 132 pixels whatever the plate. The chip may
    // shrink to fit it, and the left alignment keeps a chip that needs less from being stretched
    // across the box.
    plateBox->setFixedWidth(132);
    auto* plateRow = new QHBoxLayout(plateBox);
    plateRow->setContentsMargins(0, 0, 0, 0);
    auto* chip = new PlateChip(QStringLiteral("WPI 12345A"));
    chip->setScaleToFit(true);
    plateRow->addWidget(chip, 0, Qt::AlignLeft);
    withPlate->setLeading(plateBox);
    column->addWidget(withPlate);
    column->addWidget(new TwoLineTile(QStringLiteral("Anna Kowalska"), QStringLiteral("600 100 200"), [] {}));
    // A tile with just a title and no callback, using the long name to show how a single line
    // copes with it.
    column->addWidget(new TwoLineTile(longName));
    page->column->addWidget(new AppPanel(panel, std::nullopt, QMargins(0, 0, 0, 0)));

    // The colour is passed as a pointer to a palette member and not as a value, so the label can
    // look it up in whichever palette applies. The same goes for the fitted label below.
    auto* elided = new ElidedLabel(longName + QStringLiteral(", ul. Długa 5, 00-001 Warszawa"),
        appTextFont(AppTextRole::bodyMedium), &AppPalette::text, 2);
    // Name and address together are much longer than 260 pixels can hold on a line, which forces
    // the label to shorten its text.
    elided->setMaximumWidth(260);
    page->column->addWidget(elided);
    auto* fitted = new FittedLabel(QStringLiteral("12 345 678,90 zł"), appFont(28, 700), &AppPalette::text);
    // The cap of 150 pixels is tight for this amount at font size 28, so the label has to fit the
    // text to the width.
    fitted->setMaximumWidth(150);
    page->column->addWidget(fitted);

    auto* note = new AppMultiLineField(QStringLiteral("Uwagi"), 2, 4);
    // The text contains a line break of its own, so the field shows at least two lines before any
    // wrapping.
    note->setText(QStringLiteral("Klient prosi o telefon przed wymianą klocków.\nStare części do bagażnika."));
    note->setHelpText(QStringLiteral("Widoczne na wydruku."));
    page->column->addWidget(note);
    auto* status = new AppChoiceField(QStringLiteral("Status"));
    status->setOptions({{QStringLiteral("Oczekuje"), 0}, {QStringLiteral("W trakcie"), 1}, {QStringLiteral("Gotowe"), 2}});
    // Selects by the option's value, not by its place in the list. Here both are 1, but in the
    // field below the value 2 stands at index 0. The options are set first so that the value has
    // an entry to match.
    status->setCurrentValue(1);
    page->column->addWidget(status);
    auto* refused = new AppChoiceField(QStringLiteral("Status"));
    refused->setOptions({{QStringLiteral("Gotowe"), 2}});
    // No value is chosen in this field, so the error appears over an empty selection.
    refused->setForcedError(QStringLiteral("Zamówienie bez pozycji nie może być gotowe."));
    page->column->addWidget(refused);
    page->column->addStretch(1);
    return page;
}

// The call runs during static initialization, before widgets may exist, so each entry only stores
// functions that build its page later. Dialog scenes open their dialog in afterShow, when the
// backdrop is already a shown window. The choice dialog is taken at 560 and 559 pixels, one pixel
// apart, to catch a change of layout between the two.
const bool registered = registerScreenshotScenes({
    {.name = QStringLiteral("widgets_page_bar"), .size = {720, 200},
        .build = [](const ScreenshotContext& context) { return pageBarScene(context); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru")}},
    {.name = QStringLiteral("widgets_text_tiles_fields"), .size = {520, 720},
        .build = [](const ScreenshotContext&) { return textWidgetsScene(); }},
    {.name = QStringLiteral("widgets_message_dialog"), .size = {640, 360},
        .build = [](const ScreenshotContext&) { return backdrop(); },
        .afterShow =
            [](QWidget* window) {
                [[maybe_unused]] auto answer = showMessageDialog(window, QStringLiteral("Kopia zapisana w Dokumentach."));
            }},
    {.name = QStringLiteral("widgets_panel_table"), .size = {720, 420}, .build = [](const ScreenshotContext&) {
         return panelScene();
     }},
    {.name = QStringLiteral("widgets_segments"), .size = {720, 340}, .build = [](const ScreenshotContext&) {
         return segmentsScene();
     }},
    {.name = QStringLiteral("widgets_plates"), .size = {520, 220}, .build = [](const ScreenshotContext&) {
         return platesScene();
     }},
    {.name = QStringLiteral("widgets_error_banner"), .size = {480, 330}, .build = [](const ScreenshotContext&) {
         return bannerScene();
     }},
    {.name = QStringLiteral("widgets_form_dialog_windowed"), .size = {900, 640},
        .build = [](const ScreenshotContext&) { return backdrop(); }, .afterShow = openForm},
    {.name = QStringLiteral("widgets_form_dialog_full"), .size = {480, 720},
        .build = [](const ScreenshotContext&) { return backdrop(); }, .afterShow = openForm},
    {.name = QStringLiteral("widgets_choice_dialog_560"), .size = {560, 420},
        .build = [](const ScreenshotContext&) { return backdrop(); },
        .afterShow = [](QWidget* window) { [[maybe_unused]] auto answer = askUnsavedChanges(window, true); }},
    {.name = QStringLiteral("widgets_choice_dialog_559"), .size = {559, 480},
        .build = [](const ScreenshotContext&) { return backdrop(); },
        .afterShow = [](QWidget* window) { [[maybe_unused]] auto answer = askUnsavedChanges(window, true); }},
    {.name = QStringLiteral("widgets_delete_dialog"), .size = {640, 360},
        .build = [](const ScreenshotContext&) { return backdrop(); },
        .afterShow =
            [](QWidget* window) {
                // The answer is not waited for, so the next line runs while the dialog is still
                // open, and the picture holds both the question and the snack bar.
                [[maybe_unused]] auto answer = confirmDelete(window, QStringLiteral("Usunąć klienta Anna Kowalska?"));
                showSnackBar(window, QStringLiteral("Zmiany zostały zapisane."));
            }},
    {.name = QStringLiteral("widgets_pager"), .size = {480, 160}, .build = [](const ScreenshotContext&) {
         return pagerScene();
     }},
    {.name = QStringLiteral("widgets_paged_list"), .size = {1000, 520}, .build = [](const ScreenshotContext&) {
         return pagedListScene();
     }},
    {.name = QStringLiteral("widgets_suggestions"), .size = {480, 360},
        .build = [](const ScreenshotContext&) { return suggestionScene(); }, .afterShow = typeIntoSuggestions},
});

} // namespace
