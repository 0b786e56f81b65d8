/*
 * Turns a theme's palette into a QPalette and a style sheet and puts both on the running
 * application. applyAppTheme sets the QPalette first and then hands over to applyAppThemeSheet,
 * which records the theme and sets the sheet; a theme transition also calls the second one alone,
 * half way. They share the theme in effect, the palette under which the sheet was last polished,
 * and the flag that Fusion is installed. The setters at the end mark single widgets with
 * properties that the sheet's selectors read.
 */
#include "app/theme/app_theme.h"

#include "app/theme/focus_ring.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so reading the theme from another thread is no data race.
std::atomic<AppThemeName> themeInEffect{AppThemeName::graphite};

// The application palette when the sheet was last set: polishing under a sheet fixes each widget's
// palette to the one in effect then, so a later palette alone does not reach them.
QPalette& paletteUnderSheet()
{
    static QPalette palette;
    return palette;
}

// A colour with an overlay of another at the given opacity, as hover and pressed states use.
QColor overlaid(const QColor& base, const QColor& overlay, double opacity)
{
    // The result is opaque, whatever alpha the inputs have. With accent red 240 and onAccent red
    // 29 at 0.12, red becomes 240 * 0.88 + 29 * 0.12, about 215.
    return QColor::fromRgbF(
        static_cast<float>(base.redF() * (1 - opacity) + overlay.redF() * opacity),
        static_cast<float>(base.greenF() * (1 - opacity) + overlay.greenF() * opacity),
        static_cast<float>(base.blueF() * (1 - opacity) + overlay.blueF() * opacity));
}

QString css(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// The running application with Fusion as its base style, or null outside a widget program.
QApplication* fusionApplication()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Once a style sheet is set, style() is the sheet's wrapper and no longer names its base.
    static bool fusionSet = false;
    // Without an application the flag stays false, so a later call made once one exists still sets
    // the style.
    if (application != nullptr && !fusionSet) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The style sheet leaves buttons without Fusion's focus frame.
        installFocusRing();
        fusionSet = true;
    }
    return application;
}

// A sheet's property selectors are matched when a widget is polished, so a changed property shows
// only after the old polish is undone and a new one done.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

AppThemeName appThemeInEffect()
{
    return themeInEffect;
}

// Fills every group first and then overrides the disabled one; the other order would wipe out the
// disabled colours.
QPalette buildAppQPalette(const AppPalette& p)
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, p.pageBackground);
    set(QPalette::WindowText, p.text);
    set(QPalette::Base, p.inputFill);
    set(QPalette::AlternateBase, p.tint);
    set(QPalette::Text, p.text);
    set(QPalette::PlaceholderText, p.mutedText);
    set(QPalette::Button, p.surface);
    set(QPalette::ButtonText, p.text);
    set(QPalette::BrightText, p.onError);
    set(QPalette::Highlight, p.accent);
    set(QPalette::HighlightedText, p.onAccent);
    set(QPalette::ToolTipBase, p.text);
    set(QPalette::ToolTipText, p.surface);
    set(QPalette::Link, p.accentText);
    set(QPalette::LinkVisited, p.accentText);
    set(QPalette::Light, p.surface);
    set(QPalette::Midlight, p.divider);
    set(QPalette::Mid, p.border);
    set(QPalette::Dark, p.border);
    set(QPalette::Shadow, p.border);

    // An opaque mix of 38 % text and 62 % surface, the same as in buildAppStyleSheet, so disabled
    // text looks alike whether painted from the palette or from the sheet.
    const QColor disabledText = overlaid(p.surface, p.text, 0.38);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, disabledText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, overlaid(p.inputFill, p.text, 0.04));
    palette.setColor(QPalette::Disabled, QPalette::Button, overlaid(p.surface, p.text, 0.12));
    return palette;
}

// The text depends on the palette alone, so the same theme gives the same text; applyAppThemeSheet
// and applyAppTheme rely on that to see whether the sheet changes.
QString buildAppStyleSheet(const AppPalette& p)
{
    const QString disabledText = css(overlaid(p.surface, p.text, 0.38));
    const QString disabledFill = css(overlaid(p.surface, p.text, 0.12));
    // Where rules are equally specific the later one wins, so their order counts: the invalid
    // colour overrides the focus border's, and the disabled border overrides the invalid one. A
    // focused field gets a border 1 px thicker and padding 1 px smaller, so its text stays put: 1
    // + 11 px on the left becomes 2 + 10 px.
    QString sheet = QStringLiteral(R"(
QPushButton {
    min-height: 40px; padding: 0px 16px; border-radius: 2px;
    font-size: 14px; font-weight: 600;
    background: @surface; color: @text; border: 1px solid @border;
}
QPushButton:hover { background: @outlinedHover; }
QPushButton:pressed { background: @outlinedPressed; }
QPushButton:disabled { color: @disabledText; border-color: @divider; }
QPushButton[appButtonKind="filled"] { background: @accent; color: @onAccent; border: 1px solid @accent; }
QPushButton[appButtonKind="filled"]:hover { background: @filledHover; border-color: @filledHover; }
QPushButton[appButtonKind="filled"]:pressed { background: @filledPressed; border-color: @filledPressed; }
QPushButton[appButtonKind="filled"]:disabled { background: @disabledFill; color: @disabledText; border-color: @disabledFill; }
QPushButton[appButtonKind="text"] { background: transparent; color: @accentText; border: 1px solid transparent; }
QPushButton[appButtonKind="text"]:hover { background: @textHover; }
QPushButton[appButtonKind="text"]:pressed { background: @textPressed; }
QPushButton[appButtonKind="text"]:disabled { background: transparent; color: @disabledText; }
QToolButton { border-radius: 2px; border: none; background: transparent; padding: 4px; }
QToolButton:hover { background: @textHover; }
QToolButton:pressed { background: @textPressed; }

QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {
    background: @inputFill; color: @text; border: 1px solid @border; border-radius: 2px;
    padding: 8px 11px 7px 11px; selection-background-color: @accent; selection-color: @onAccent;
}
QTextEdit, QPlainTextEdit { padding: 0px; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border: 2px solid @accentText; padding: 7px 10px 6px 10px;
}
QTextEdit:focus, QPlainTextEdit:focus { padding: 0px; }
QLineEdit[appInvalid="true"], QTextEdit[appInvalid="true"], QPlainTextEdit[appInvalid="true"],
QAbstractSpinBox[appInvalid="true"], QComboBox[appInvalid="true"] { border-color: @error; }
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled,
QComboBox:disabled { border: 1px solid @divider; color: @disabledText; }
QComboBox::drop-down { border: none; width: 24px; }
QComboBox QAbstractItemView {
    background: @surface; color: @text; border: 1px solid @border;
    selection-background-color: @tint; selection-color: @text; outline: none;
}

QTabBar::tab {
    background: transparent; color: @mutedText; font-size: 14px; font-weight: 500;
    padding: 12px 16px; border: none; border-bottom: 2px solid transparent;
}
QTabBar::tab:selected { color: @text; font-weight: 600; border-bottom: 2px solid @accent; }
QTabBar::tab:hover:!selected { color: @text; }
QTabWidget::pane { border: none; border-top: 1px solid @border; }

QMenu { background: @surface; color: @text; border: 1px solid @border; border-radius: 2px; padding: 4px 0px; }
QMenu::item { padding: 8px 16px; }
QMenu::item:selected { background: @tint; }
QMenu::item:disabled { color: @disabledText; }
QMenu::separator { height: 1px; background: @divider; margin: 4px 0px; }

QToolTip { background: @text; color: @surface; border: none; border-radius: 2px; padding: 4px 8px; }

QProgressBar { border: none; background: @barTrack; border-radius: 2px; text-align: center; max-height: 4px; }
QProgressBar::chunk { background: @accentText; border-radius: 2px; }

QScrollBar:vertical { background: transparent; border: none; width: 12px; margin: 0px; }
QScrollBar:horizontal { background: transparent; border: none; height: 12px; margin: 0px; }
QScrollBar::handle { background: @border; border-radius: 2px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: @mutedText; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: transparent; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QScrollArea { border: none; background: transparent; }
QScrollArea > QWidget > QWidget { background: transparent; }
)");
    // Every @name in the sheet needs an entry here, or it stays in the text as it is. Hover and
    // pressed colours of text buttons are mixed over pageBackground, because those buttons have no
    // fill of their own.
    const std::pair<QString, QString> values[] = {
        // Longer names first, so that a name is never replaced inside a longer one.
        {QStringLiteral("@outlinedPressed"), css(overlaid(p.surface, p.text, 0.10))},
        {QStringLiteral("@outlinedHover"), css(overlaid(p.surface, p.text, 0.06))},
        {QStringLiteral("@filledPressed"), css(overlaid(p.accent, p.onAccent, 0.12))},
        {QStringLiteral("@filledHover"), css(overlaid(p.accent, p.onAccent, 0.08))},
        {QStringLiteral("@textPressed"), css(overlaid(p.pageBackground, p.accentText, 0.12))},
        {QStringLiteral("@textHover"), css(overlaid(p.pageBackground, p.accentText, 0.08))},
        {QStringLiteral("@disabledText"), disabledText},
        {QStringLiteral("@disabledFill"), disabledFill},
        {QStringLiteral("@accentText"), css(p.accentText)},
        {QStringLiteral("@mutedText"), css(p.mutedText)},
        {QStringLiteral("@inputFill"), css(p.inputFill)},
        {QStringLiteral("@onAccent"), css(p.onAccent)},
        {QStringLiteral("@barTrack"), css(p.barTrack)},
        {QStringLiteral("@surface"), css(p.surface)},
        {QStringLiteral("@divider"), css(p.divider)},
        {QStringLiteral("@accent"), css(p.accent)},
        {QStringLiteral("@border"), css(p.border)},
        {QStringLiteral("@error"), css(p.error)},
        {QStringLiteral("@tint"), css(p.tint)},
        {QStringLiteral("@text"), css(p.text)},
    };
    // Each pass replaces all uses of one name, in array order; the inserted #rrggbb values hold no
    // @, so later passes leave them alone.
    for (const auto& [name, value] : values) {
        sheet.replace(name, value);
    }
    return sheet;
}

QPalette blendQPalettes(const QPalette& from, const QPalette& to, double progress)
{
    // Progress outside 0 to 1 would run past the end colours and could give channel values outside
    // QColor's range.
    const double t = std::clamp(progress, 0.0, 1.0);
    // From 0.2 to 0.6 at a progress of 0.25 this gives 0.2 + 0.4 * 0.25 = 0.3.
    const auto mix = [t](double a, double b) { return static_cast<float>(a + (b - a) * t); };
    QPalette blended = to;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int index = 0; index < QPalette::NColorRoles; ++index) {
            const auto role = static_cast<QPalette::ColorRole>(index);
            // NoRole lies among the role numbers but stands for no colour.
            if (role == QPalette::NoRole) {
                continue;
            }
            const QColor a = from.color(group, role);
            const QColor b = to.color(group, role);
            blended.setColor(group, role,
                QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()), mix(a.blueF(), b.blueF()),
                    mix(a.alphaF(), b.alphaF())));
        }
    }
    return blended;
}

void applyAppThemeSheet(AppThemeName theme)
{
    // Set before the sheet, since setting the sheet restyles widgets at once and they may read
    // AppPalette::of while that happens. It is recorded even without a widget application.
    themeInEffect = theme;
    QApplication* application = fusionApplication();
    if (application == nullptr) {
        return;
    }
    // Setting a sheet re-polishes every widget, even when the text is the same.
    const QString sheet = buildAppStyleSheet(appPaletteFor(theme));
    if (application->styleSheet() != sheet) {
        application->setStyleSheet(sheet);
        // Recorded only when a sheet was really set, since that is when widgets take on the
        // palette; applyAppTheme compares against it.
        paletteUnderSheet() = QApplication::palette();
    }
}

void applyAppTheme(AppThemeName theme)
{
    QApplication* application = fusionApplication();
    if (application == nullptr) {
        applyAppThemeSheet(theme);
        return;
    }
    const QPalette palette = buildAppQPalette(appPaletteFor(theme));
    // The palette goes first, so that a sheet set below polishes widgets under the new colours.
    QApplication::setPalette(palette);
    // Has to be asked before applyAppThemeSheet runs; afterwards the two texts are equal in any
    // case.
    const bool sheetChanges = application->styleSheet() != buildAppStyleSheet(appPaletteFor(theme));
    applyAppThemeSheet(theme);
    // A transition switches the sheet half-way, under blended colours; polish again under the final ones.
    if (!sheetChanges && !(paletteUnderSheet() == palette)) {
        // Sets the same text again for the polish it causes. This is the end of a transition: the
        // sheet switched at about 0.5 under a half-blended palette, so the recorded palette
        // differs from the final one. After a direct switch sheetChanges is true and this second
        // polish is spared.
        application->setStyleSheet(application->styleSheet());
        paletteUnderSheet() = palette;
    }
}

void setAppButtonKind(QPushButton* button, AppButtonKind kind)
{
    // The sheet has no rule for outlined, so such a button gets the plain QPushButton rules, the
    // same as one without the property.
    const char* name = "outlined";
    switch (kind) {
    case AppButtonKind::filled:
        name = "filled";
        break;
    case AppButtonKind::text:
        name = "text";
        break;
    case AppButtonKind::outlined:
        break;
    }
    button->setProperty("appButtonKind", QString::fromLatin1(name));
    repolish(button);
}

void setAppFieldInvalid(QWidget* field, bool invalid)
{
    // A field without the property reads as false, so clearing an unmarked field, or repeating the
    // same value, costs no polish.
    if (field->property("appInvalid").toBool() == invalid) {
        return;
    }
    field->setProperty("appInvalid", invalid);
    repolish(field);
}
