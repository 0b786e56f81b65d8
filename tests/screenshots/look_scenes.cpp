// Scenes of the logo, the branded page, the start-up error page and the scroll bars.
#include "screenshots/screenshot_scenes.h"

#include "app/branded_page.h"
#include "app/logo.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/app_segmented.h"
#include "features/setup/ui/startup_error_page.h"
#include "features/setup/ui/startup_opening_page.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds small widget trees and hands them to registerScreenshotScenes as two lists, both while
// static objects are initialised. At that moment no QWidget may exist yet, so the lists hold build
// callbacks that create a new widget without a parent when a scene is wanted. The focus scenes add
// a second step after showing, which finds its target by object name in the tree that the build
// step made. Two of the widgets paint themselves; the others put real widgets and pages around
// sample texts.
class NavigationBackdrop final : public QWidget {
public:
    NavigationBackdrop()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        // Aligned left, the logo keeps the width it asks for instead of being stretched across the
        // column.
        layout->addWidget(new AppLogo(this), 0, Qt::AlignLeft);
        // A space narrower than the logo: it shrinks as a whole.
        auto* narrow = new QWidget(this);
        narrow->setFixedSize(120, 30);
        new AppLogo(narrow);
        // The box has no layout, so the logo inside it gets its geometry by hand; without this
        // call it would not be squeezed into 120 by 30.
        narrow->findChild<AppLogo*>()->setGeometry(0, 0, 120, 30);
        layout->addWidget(narrow);
        layout->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        // The background goes first, since each later drawing covers what is already there.
        painter.fillRect(rect(), AppPalette::of(this).navigationBackground);
        // The mark alone, large enough to check its geometry.
        const LogoMarkPainter mark{Qt::white, AppPalette::of(this).navigationAccent};
        // The square keeps 16 px from the right edge: at the scene's width of 380 it starts at x =
        // 268 and ends at 364.
        mark.paint(painter, QRectF(width() - 112, 16, 96, 96));
    }
};

// The window icon at each of its sizes, side by side on a light and a dark strip.
class WindowIconSheet final : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), height() / 2), QColor(0xF0, 0xF0, 0xF0));
        // The lower strip takes the rest of the height, so an odd height leaves no unpainted row:
        // 545 would split into 272 and 273.
        painter.fillRect(QRect(0, height() / 2, width(), height() - height() / 2), QColor(0x20, 0x20, 0x20));
        const QIcon icon = appWindowIcon();
        // The scene's 640 by 544 fits this row exactly: after the 128 px icon x is 368, the
        // largest one ends at 624, and in a strip of 272 it has 8 px above and below.
        int x = 8;
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
            painter.drawPixmap(x, 8, icon.pixmap(side));
            painter.drawPixmap(x, height() / 2 + 8, icon.pixmap(side));
            x += side + 8;
        }
    }
};

// Buttons of each kind and a segmented choice on the page background; one of them gets the
// focus as Tab gives it.
QWidget* focusRingPanel()
{
    auto* panel = new QWidget();
    // A plain widget inside another one paints no background of its own; this makes it fill with
    // the palette's window colour.
    panel->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    const std::pair<const char*, AppButtonKind> kinds[]{
        {"Anuluj", AppButtonKind::outlined}, {"Zapisz zmiany", AppButtonKind::filled}, {"Pomiń", AppButtonKind::text}};
    for (const auto& [label, kind] : kinds) {
        auto* button = new QPushButton(QString::fromUtf8(label), panel);
        setAppButtonKind(button, kind);
        // The name holds the numeric value of the kind. focusRingScenes builds the same string to
        // find the button, so the two patterns must change together.
        button->setObjectName(QStringLiteral("button_%1").arg(static_cast<int>(kind)));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The middle option's value, 1, is passed as the choice; the scene segment_selected aims at
    // that segment and the scene segment at its neighbour.
    auto* choice = new AppSegmented<int>(
        {{0, QStringLiteral("Grafit")}, {1, QStringLiteral("Granat")}, {2, QStringLiteral("Noc")}}, 1, {}, panel);
    column->addWidget(choice, 0, Qt::AlignLeft);
    column->addStretch(1);
    return panel;
}

// Returns a step to run once the scene is shown. The name is captured by value, because the table
// it comes from is gone by then. When no child has that name, the scene is left without a focused
// widget.
std::function<void(QWidget*)> focusOn(const QString& name)
{
    return [name](QWidget* scene) {
        // Focus takes effect only in the active window, so the activation comes before any change
        // of focus.
        QApplication::setActiveWindow(scene);
        // The window's first focus, which the activation gives, shows no ring: Tab moves on.
        if (QWidget* first = QApplication::focusWidget()) {
            first->clearFocus();
        }
        if (auto* target = scene->findChild<QWidget*>(name)) {
            // The reason travels with the focus event, which lets a widget tell a move by keyboard
            // from a click or an activation.
            target->setFocus(Qt::TabFocusReason);
        }
    };
}

std::vector<ScreenshotScene> focusRingScenes()
{
    std::vector<ScreenshotScene> scenes;
    // Each pair is the ending of the scene's name and the object name of the widget that gets the
    // focus.
    const std::pair<const char*, QString> targets[]{
        {"outlined", QStringLiteral("button_%1").arg(static_cast<int>(AppButtonKind::outlined))},
        {"filled", QStringLiteral("button_%1").arg(static_cast<int>(AppButtonKind::filled))},
        {"text", QStringLiteral("button_%1").arg(static_cast<int>(AppButtonKind::text))},
        {"segment", QStringLiteral("segment0")},
        {"segment_selected", QStringLiteral("segment1")},
    };
    for (const auto& [name, target] : targets) {
        scenes.push_back({.name = QStringLiteral("focus_ring_%1").arg(QString::fromLatin1(name)),
            .size = {460, 150},
            .build = [](const ScreenshotContext&) { return focusRingPanel(); },
            .afterShow = focusOn(target)});
    }
    return scenes;
}

// The constant exists for its initialiser: it makes the registration run without a call from
// elsewhere.
const bool focusRingRegistered = registerScreenshotScenes(focusRingScenes());

// The frame shows which area the page gives to its content. Only the height has a lower limit; the
// width is left to the page.
QWidget* placeholderContent()
{
    auto* box = new QFrame();
    box->setFrameShape(QFrame::Box);
    box->setMinimumHeight(240);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("480 px content"), box), 0, Qt::AlignCenter);
    return box;
}

// A page that scrolls beside a panel whose text field scrolls both ways: the bars on the page's
// colour and on a surface.
QWidget* scrollBarsPage()
{
    auto* page = new QWidget();
    page->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(page);
    auto* area = new QScrollArea(page);
    auto* column = new QWidget();
    auto* lines = new QVBoxLayout(column);
    for (int i = 1; i <= 40; ++i) {
        lines->addWidget(new QLabel(QStringLiteral("Wiersz %1").arg(i), column));
    }
    // The column is filled before it is handed over, because the area takes the size of its widget
    // from the layout at this point and does not resize it later.
    area->setWidget(column);
    row->addWidget(area, 1);
    auto* text = new QPlainTextEdit();
    // Without wrapping the long lines run past the field's edge, which brings up the horizontal
    // bar; the 60 lines bring up the vertical one.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString body;
    for (int i = 1; i <= 60; ++i) {
        body += QStringLiteral("Linia %1 z tekstem dłuższym niż pole, więc przewija się także w bok\n").arg(i);
    }
    text->setPlainText(body);
    row->addWidget(new AppPanel(text), 1);
    return page;
}

// Stands at namespace scope, so the build callbacks of the error page read it without capturing
// it.
const QString longPath = QStringLiteral(
    "/home/warsztat/.local/share/Zelbrin/Zelbrin One/workspaces/0192f3a4-5b6c-7d8e-9fa0-b1c2d3e4f5a6/data.sqlite");

// The branded page is taken one pixel apart, at 899 and 900, to compare both sides of that width.
// The icon sheet is limited to one theme, as its strips have fixed colours and do not follow the
// palette.
const bool registered = registerScreenshotScenes({
    {.name = QStringLiteral("logo"), .size = {380, 128}, .build = [](const ScreenshotContext&) {
         return new NavigationBackdrop();
     }},
    {.name = QStringLiteral("window_icon"), .size = {640, 544},
        .build = [](const ScreenshotContext&) { return new WindowIconSheet(); },
        .themes = {AppThemeName::graphite}},
    {.name = QStringLiteral("branded_page_899"), .size = {899, 640}, .build = [](const ScreenshotContext&) {
         return new BrandedPage(placeholderContent());
     }},
    {.name = QStringLiteral("branded_page_900"), .size = {900, 640}, .build = [](const ScreenshotContext&) {
         return new BrandedPage(placeholderContent());
     }},
    {.name = QStringLiteral("startup_error_page"), .size = {1280, 720},
        .build = [](const ScreenshotContext&) { return new StartupErrorPage(longPath); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    {.name = QStringLiteral("startup_error_page_narrow"), .size = {420, 720},
        .build = [](const ScreenshotContext&) { return new StartupErrorPage(longPath); }},
    {.name = QStringLiteral("startup_error_page_keyring"), .size = {1280, 720},
        .build = [](const ScreenshotContext&) { return new StartupErrorPage(longPath, StorageCause::key); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    {.name = QStringLiteral("startup_opening_page"), .size = {1280, 720},
        .build = [](const ScreenshotContext&) { return new StartupOpeningPage(); },
        .languages = {QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("uk")}},
    {.name = QStringLiteral("startup_opening_page_narrow"), .size = {420, 720},
        .build = [](const ScreenshotContext&) { return new StartupOpeningPage(); }},
    {.name = QStringLiteral("scroll_bars"), .size = {640, 320},
        .build = [](const ScreenshotContext&) { return scrollBarsPage(); }},
});

} // namespace
