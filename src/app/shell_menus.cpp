/*
 * Builds the four navigation menus of the frame and paints their entries by hand. Each menu
 * constructor makes one entry per section, registers it with track and puts it into the layout
 * wrapped in a tour step. A click only calls the open callback; the selection moves when
 * setCurrent is called, which hands the index to every registered entry. An entry turns its state
 * into a target colour for its FadingBackground and reads the faded colour back while painting.
 * Sections are addressed by position, and the constructors read positions 0 to 5 unchecked, so the
 * list needs at least six.
 */
#include "app/shell_menus.h"

#include "app/logo.h"
#include "app/theme/app_palette.h"
#include "app/theme/focus_ring.h"
#include "features/tour/ui/tour_step.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int entryIcon = 22;

// The side menu lines its entries up with the logo; the top menu keeps them tight.
int entryPadding(bool vertical)
{
    // 18 is also the left margin of the logo row in SideMenu, so the two have to change together.
    return vertical ? 18 : 10;
}

int entryGap(bool vertical)
{
    return vertical ? 12 : 8;
}

// Clears only the alpha and keeps the hue, so a fade to or from this colour changes nothing but
// opacity. Qt::transparent is black with alpha 0 and would darken the colours in between.
QColor transparentOf(const QColor& color)
{
    QColor clear = color;
    clear.setAlpha(0);
    return clear;
}

// A plain area painted in one palette colour.
class ColourPanel final : public QWidget {
public:
    using Colour = QColor (*)(const AppPalette&);
    ColourPanel(Colour colour, QWidget* parent) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colour_(AppPalette::of(this)));
    }

private:
    // A plain function pointer, so only a lambda without captures fits. It is called on each
    // paint, so no colour is stored that a theme change would leave stale.
    Colour colour_;
};

// The scroll area belongs to the parent and takes ownership of the content, which is why callers
// may create the content without a parent.
QScrollArea* clearScrollArea(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, so entries fill the menu from edge to edge.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    content->setAutoFillBackground(false);
    area->setWidget(content);
    return area;
}

// A click cannot toggle the button, because the entries override nextCheckState to do nothing; the
// checked state changes through this call.
void markSelected(QAbstractButton* button, bool selected)
{
    // Checked is how assistive tools learn which entry is selected.
    button->setChecked(selected);
}

}  // namespace

// QFont::setPixelSize takes whole numbers only, so the size goes in as points: 14 pixels become
// 10.5 points, 11 become 8.25.
QFont shellFont(qreal pixelSize, int weight)
{
    QFont font(QStringLiteral("Inter"));
    // Point sizes at 96 dpi keep fractional pixel sizes such as 13.5.
    font.setPointSizeF(pixelSize * 0.75);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

int bottomMenuItemFlex(const QString& label)
{
    QFont font = shellFont(11, 500);
    // BottomMenuItem::paintEvent sets up the same font. If the two differ, the shares are measured
    // on other text than is drawn.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal width = QFontMetricsF(font).horizontalAdvance(label) + 4;
    return static_cast<int>(std::ceil(std::max<qreal>(width, 44)));
}

RailLabel railLabel(const QString& label, const QFont& font, qreal width)
{
    const QFontMetricsF metrics(font);
    RailLabel result{{label}, 1};
    if (metrics.horizontalAdvance(label) > width) {
        const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The break that leaves the narrower of the two lines widest apart is the most even one.
        qreal best = metrics.horizontalAdvance(label);
        // Three words offer two breaks, after the first and after the second. A single word offers
        // none and stays on one line, to be scaled below if needed.
        for (qsizetype split = 1; split < words.size(); ++split) {
            const QString first = words.first(split).join(QLatin1Char(' '));
            const QString second = words.sliced(split).join(QLatin1Char(' '));
            const qreal widest = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
            // Strictly less, so the earliest of equally good breaks wins.
            if (widest < best) {
                best = widest;
                result.lines = {first, second};
            }
        }
    }
    qreal widest = 0;
    for (const QString& line : std::as_const(result.lines)) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // With room for 74 and a widest line of 92.5 the scale is 0.8. A width of zero or less leaves
    // the scale at 1, since a zero or negative scale could not be drawn sensibly.
    if (widest > width && width > 0) {
        result.scale = width / widest;
    }
    return result;
}

// --- FadingBackground ---

FadingBackground::FadingBackground(QWidget* owner)
    : QObject(owner), owner_(owner), animation_(new QVariantAnimation(this))
{
    animation_->setDuration(durationMs);
    // Each step stores the interpolated colour and asks the owner to repaint; the owner picks it
    // up through current() in its paintEvent.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        current_ = value.value<QColor>();
        owner_->update();
    });
}

void FadingBackground::setTarget(const QColor& color, Change change)
{
    // Compared with the target, not with the colour shown, so a repeated refresh during a fade
    // lets it run on instead of restarting it.
    if (color == target_) {
        return;
    }
    target_ = color;
    // Has to come before a jump too, or a running fade would overwrite the new colour at its next
    // step.
    animation_->stop();
    // The first call has no valid colour to fade from, and a fade on a hidden owner would not be
    // seen.
    if (change == Change::jump || !current_.isValid() || !owner_->isVisible()) {
        current_ = color;
        owner_->update();
        return;
    }
    // Starts from the colour now shown. If the pointer leaves halfway through a hover fade, the
    // background turns back from there without a leap.
    animation_->setStartValue(current_);
    animation_->setEndValue(color);
    animation_->start();
}

// --- MenuItem ---

MenuItem::MenuItem(const ShellSection& section, bool vertical, QWidget* parent)
    : QAbstractButton(parent), section_(section), vertical_(vertical), background_(new FadingBackground(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setText(section.label);
    setAccessibleName(section.label);
    setSizePolicy(vertical ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(vertical ? 46 : 58);
    refresh(FadingBackground::Change::jump);
}

void MenuItem::setSelected(bool selected)
{
    // Set before refresh, which picks the background colour from it.
    selected_ = selected;
    markSelected(this, selected);
    refresh();
}

// Must add up the same parts as paintEvent. A label 80 wide asks for 36 + 22 + 12 + 80 = 150 in
// the side menu and 20 + 22 + 8 + 80 = 130 in the top menu.
QSize MenuItem::sizeHint() const
{
    const int label = qCeil(QFontMetricsF(shellFont(14, 500)).horizontalAdvance(section_.label));
    return {entryPadding(vertical_) * 2 + entryIcon + entryGap(vertical_) + label, vertical_ ? 46 : 58};
}

// Leaves out gap and label, so a layout may squeeze the entry down to its padded icon, 58 wide in
// the side menu and 42 in the top menu; paintEvent then shortens or drops the label.
QSize MenuItem::minimumSizeHint() const
{
    return {entryPadding(vertical_) * 2 + entryIcon, vertical_ ? 46 : 58};
}

void MenuItem::refresh(FadingBackground::Change change)
{
    const AppPalette& palette = AppPalette::of(this);
    // Hovered and selected entries share one background; the edge bar, the ink and the icon tell
    // them apart.
    background_->setTarget(
        selected_ || hovered_ ? palette.navigationSelected : transparentOf(palette.navigationSelected), change);
    // setTarget returns early when the target stays the same. Selecting a hovered entry is such a
    // case, yet its bar, ink and icon still have to be redrawn.
    update();
}

void MenuItem::paintEvent(QPaintEvent*)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), background_->current());
    if (selected_) {
        const QRect edge = vertical_ ? QRect(0, 0, 4, height()) : QRect(0, height() - 4, width(), 4);
        painter.fillRect(edge, palette.navigationAccent);
    }
    const QColor ink = selected_ ? QColor(Qt::white) : palette.navigationForeground;
    const QFont font = shellFont(14, 500);
    const int labelWidth = qCeil(QFontMetricsF(font).horizontalAdvance(section_.label));
    // The row is as narrow as it can be: centred in the top menu, from the start in the side menu.
    const int natural = entryIcon + entryGap(vertical_) + labelWidth;
    const int room = width() - entryPadding(vertical_) * 2;
    int x = entryPadding(vertical_);
    // In an entry 150 wide with a label of 80, natural is 110 and room 130, so x moves from 10 to
    // 20. Without the check, a label that is too wide would give a negative shift and push the
    // icon into the left padding.
    if (!vertical_ && natural < room) {
        x += (room - natural) / 2;
    }
    const QRectF icon(x, (height() - entryIcon) / 2.0, entryIcon, entryIcon);
    paintSectionIcon(painter, icon, selected_ ? section_.selectedIcon : section_.icon, ink);
    const int textLeft = x + entryIcon + entryGap(vertical_);
    const int textWidth = width() - entryPadding(vertical_) - textLeft;
    // At the minimum width of 42 in the top menu the text would start at 40 and have -8 left, so
    // only the icon is drawn.
    if (textWidth > 0) {
        painter.setFont(font);
        painter.setPen(ink);
        const QString shown = QFontMetrics(font).elidedText(section_.label, Qt::ElideRight, textWidth);
        painter.drawText(QRect(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
}

void MenuItem::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    refresh();
    QAbstractButton::enterEvent(event);
}

void MenuItem::leaveEvent(QEvent* event)
{
    hovered_ = false;
    refresh();
    QAbstractButton::leaveEvent(event);
}

void MenuItem::changeEvent(QEvent* event)
{
    // The background colour is stored in FadingBackground rather than looked up on paint, so a new
    // palette has to be pushed in here; a repaint alone would show the old colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refresh(FadingBackground::Change::jump);
    }
    QAbstractButton::changeEvent(event);
}

// --- BottomMenuItem ---

BottomMenuItem::BottomMenuItem(const ShellSection& section, QWidget* parent)
    : QAbstractButton(parent), section_(section), background_(new FadingBackground(this))
{
    setCheckable(true);
    setText(section.label);
    setAccessibleName(section.label);
    // Widths come from the stretch factors alone, in proportion to the labels.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    refresh(FadingBackground::Change::jump);
}

void BottomMenuItem::setSelected(bool selected)
{
    selected_ = selected;
    markSelected(this, selected);
    refresh(FadingBackground::Change::fade);
}

void BottomMenuItem::refresh(FadingBackground::Change change)
{
    const AppPalette& palette = AppPalette::of(this);
    // Unlike MenuItem, this entry has no hover state, so selection alone decides the colour.
    background_->setTarget(selected_ ? palette.navigationSelected : transparentOf(palette.navigationSelected), change);
    update();
}

QSize BottomMenuItem::sizeHint() const
{
    return {bottomMenuItemFlex(section_.label), 64};
}

QSize BottomMenuItem::minimumSizeHint() const
{
    // Lets the entry become narrower than its label, which paintEvent scales down to fit.
    return {0, 0};
}

void BottomMenuItem::paintEvent(QPaintEvent*)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), background_->current());
    if (selected_) {
        painter.fillRect(QRect(0, 0, width(), 3), palette.navigationAccent);
    }
    QFont font = shellFont(11, 500);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetricsF metrics(font);
    constexpr qreal icon = 24;
    constexpr qreal gap = 4;
    const qreal column = icon + gap + metrics.height();
    // Centres icon and label below the 3 pixel bar, whether or not the bar is drawn, so nothing
    // shifts on selection. At height 64 with text 13 high, column is 41 and top is 3 + 20 / 2 =
    // 13.
    const qreal top = 3 + (height() - 3 - column) / 2;
    // When selected, the icon takes the accent colour while the label turns white; the other kinds
    // of entry use one ink for both.
    paintSectionIcon(painter, QRectF((width() - icon) / 2, top, icon, icon),
                     selected_ ? section_.selectedIcon : section_.icon,
                     selected_ ? palette.navigationAccent : palette.navigationForeground);
    // One line, scaled down as a whole when wider than the entry.
    const qreal labelWidth = metrics.horizontalAdvance(section_.label);
    // The floor of 1 keeps the scale above zero in very narrow entries. An entry 60 wide has room
    // for 56, so a label of 70 is scaled by 0.8.
    const qreal room = std::max<qreal>(width() - 4, 1);
    const qreal scale = labelWidth > room ? room / labelWidth : 1.0;
    painter.setFont(font);
    painter.setPen(selected_ ? QColor(Qt::white) : palette.navigationForeground);
    // Moves the origin to the top centre of the label before scaling, so the text shrinks towards
    // that point and stays centred under the icon. The icon has to be painted earlier, as the
    // transform would move it too.
    painter.translate(width() / 2.0, top + icon + gap);
    painter.scale(scale, scale);
    painter.drawText(QRectF(-labelWidth / 2, 0, labelWidth, metrics.height()), Qt::AlignCenter | Qt::TextSingleLine,
                     section_.label);
}

void BottomMenuItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refresh(FadingBackground::Change::jump);
    }
    QAbstractButton::changeEvent(event);
}

// --- RailDestination ---

RailDestination::RailDestination(const ShellSection& section, QWidget* parent)
    : QAbstractButton(parent), section_(section), indicator_(new FadingBackground(this))
{
    setCheckable(true);
    setText(section.label);
    setAccessibleName(section.label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh(FadingBackground::Change::jump);
}

void RailDestination::setSelected(bool selected)
{
    selected_ = selected;
    markSelected(this, selected);
    refresh(FadingBackground::Change::fade);
}

void RailDestination::refresh(FadingBackground::Change change)
{
    const AppPalette& palette = AppPalette::of(this);
    indicator_->setTarget(selected_ ? palette.navigationSelected : transparentOf(palette.navigationSelected), change);
    update();
}

namespace {

// Both the fixed width of CompactMenu and the width for which sizeHint works out the height of a
// destination.
constexpr int railWidth = 80;
// The indicator ends at 6 + 32 = 38, which leaves 4 pixels above the label.
constexpr int railLabelTop = 42;
constexpr int railLabelInset = 3;

QFont railFont(bool selected)
{
    return shellFont(12, selected ? 600 : 500);
}

}  // namespace

RailLabel RailDestination::labelAt(int width) const
{
    // Broken as the wider, selected weight needs it, so that a selection never rewraps the label.
    const qreal room = width - 2 * railLabelInset;
    RailLabel shown = railLabel(section_.label, railFont(true), room);
    // The lines are kept, but the scale is worked out again in the weight really drawn, so a label
    // that is too wide may be scaled less while unselected.
    const QFontMetricsF metrics(railFont(selected_));
    qreal widest = 0;
    for (const QString& line : std::as_const(shown.lines)) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    shown.scale = widest > room && room > 0 ? room / widest : 1.0;
    return shown;
}

int RailDestination::heightForWidth(int width) const
{
    const auto lines = static_cast<int>(labelAt(width).lines.size());
    // One line takes 68; a second adds one line spacing, so 14.5 is rounded up to 15 and gives 83.
    // Measuring in the selected weight keeps the height the same when the selection moves.
    return 68 + (lines - 1) * qCeil(QFontMetricsF(railFont(true)).lineSpacing());
}

QSize RailDestination::sizeHint() const
{
    return {railWidth, heightForWidth(railWidth)};
}

void RailDestination::paintEvent(QPaintEvent*)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    const QColor ink = selected_ ? QColor(Qt::white) : palette.navigationForeground;
    // In a rail 80 wide this spans 12 to 68 across and 6 to 38 down.
    const QRectF indicator((width() - 56) / 2.0, 6, 56, 32);
    if (indicator_->current().alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(indicator_->current());
        painter.drawRoundedRect(indicator, 2, 2);
    }
    paintSectionIcon(painter, QRectF(indicator.center().x() - 12, indicator.center().y() - 12, 24, 24),
                     selected_ ? section_.selectedIcon : section_.icon, ink);
    const QFont font = railFont(selected_);
    const QFontMetricsF metrics(font);
    const RailLabel shown = label();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(ink);
    // Comes after the indicator and the icon, because the transform applies to everything drawn
    // later.
    painter.translate(width() / 2.0, railLabelTop);
    painter.scale(shown.scale, shown.scale);
    qreal y = 0;
    for (const QString& line : shown.lines) {
        const qreal lineWidth = metrics.horizontalAdvance(line);
        painter.drawText(QRectF(-lineWidth / 2, y, lineWidth, metrics.height()), Qt::AlignCenter | Qt::TextSingleLine,
                         line);
        // Counted in scaled units: at scale 0.8 a spacing of 15 moves the next line down by 12
        // pixels.
        y += metrics.lineSpacing();
    }
}

void RailDestination::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refresh(FadingBackground::Change::jump);
    }
    QAbstractButton::changeEvent(event);
}

// --- ShellMenu ---

ShellMenu::ShellMenu(std::vector<ShellSection> sections, Open open, QWidget* parent)
    : QWidget(parent), sections_(std::move(sections)), open_(std::move(open))
{
    setFocusRingStyle(this, FocusRingStyle::navigation);
}

// Does not call the open callback, so it cannot loop back into navigation. An index that no entry
// has, such as the initial -1, leaves all entries unselected.
void ShellMenu::setCurrent(int section)
{
    current_ = section;
    for (const auto& select : selectors_) {
        select(section);
    }
}

void ShellMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppPalette::of(this).navigationBackground);
}

void ShellMenu::changeEvent(QEvent* event)
{
    // The background is looked up in paintEvent, so a repaint is enough here, unlike in the
    // entries.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        update();
    }
    QWidget::changeEvent(event);
}

// Entry must be a QAbstractButton with a setSelected method. As the body is in this source file,
// only code here can instantiate it. The selector keeps a bare pointer and is never removed, so an
// entry has to live as long as setCurrent may be called.
template <class Entry>
void ShellMenu::track(Entry* entry, int section)
{
    entry->setObjectName(QStringLiteral("menuEntry%1").arg(section));
    connect(entry, &QAbstractButton::clicked, this, [this, section] {
        // Calling an empty std::function would throw, so a menu without a callback ignores clicks.
        if (open_) {
            open_(section);
        }
    });
    selectors_.push_back([entry, section](int current) { entry->setSelected(current == section); });
}

// The layout gets the returned wrapper in place of the entry, so size policies and stretch factors
// that the layout should see belong on the wrapper. The index is not checked.
QWidget* ShellMenu::marked(QWidget* entry, int section)
{
    return new TourStep(sections_[static_cast<std::size_t>(section)].tourStep, entry);
}

// --- SideMenu ---

SideMenu::SideMenu(std::vector<ShellSection> sections, Open open, QWidget* workspaceInfo, QWidget* parent)
    : ShellMenu(std::move(sections), std::move(open), parent)
{
    setObjectName(QStringLiteral("side-menu"));
    setFixedWidth(216);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* logoRow = new QHBoxLayout();
    logoRow->setContentsMargins(18, 20, 18, 20);
    logoRow->addWidget(new AppLogo(this), 0, Qt::AlignLeft);
    logoRow->addStretch(1);
    column->addLayout(logoRow);

    auto* list = new QWidget();
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    // The first five entries scroll; the sixth is added below the scroll area and so stays in view
    // in a low window.
    for (int section = 0; section < 5; ++section) {
        // The parameter named sections hides the method and has been moved from, so the list must
        // be read through this->sections().
        auto* item = new MenuItem(this->sections()[static_cast<std::size_t>(section)], true);
        track(item, section);
        entries->addWidget(marked(item, section));
    }
    // Takes up spare height, so the entries stay together at the top.
    entries->addStretch(1);
    column->addWidget(clearScrollArea(list, this), 1);

    auto* settings = new MenuItem(this->sections()[5], true);
    track(settings, 5);
    column->addWidget(marked(settings, 5));

    auto* footer = new ColourPanel([](const AppPalette& p) { return p.navigationFooter; }, this);
    footer->setObjectName(QStringLiteral("side-menu-footer"));
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(18, 14, 18, 14);
    // The layout makes the footer the parent of workspaceInfo, so the widget is destroyed with the
    // menu.
    footerLayout->addWidget(workspaceInfo);
    column->addWidget(footer);
}

// --- TopMenu ---

TopMenu::TopMenu(std::vector<ShellSection> sections, Open open, QWidget* workspaceInfo, QWidget* parent)
    : ShellMenu(std::move(sections), std::move(open), parent)
{
    setObjectName(QStringLiteral("top-menu"));
    setFixedHeight(58);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(16);
    row->addWidget(new AppLogo(this), 0, Qt::AlignVCenter);

    auto* entriesArea = new QWidget(this);
    // Ignored here and on workspaceInfo takes their width hints out of the sum, so the stretch
    // factors alone divide the row. With 812 pixels left beside the logo, the entries get about
    // 632 and the info about 180.
    entriesArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* entries = new QHBoxLayout(entriesArea);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(0);
    for (int section = 0; section < 6; ++section) {
        auto* item = new MenuItem(this->sections()[static_cast<std::size_t>(section)], false);
        track(item, section);
        // Equal stretch for each entry; MenuItem centres its icon and label in any surplus.
        entries->addWidget(marked(item, section), 1);
    }
    workspaceInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The entries and the workshop's name share the room beside the logo 7 to 2.
    row->addWidget(entriesArea, 7);
    row->addWidget(workspaceInfo, 2, Qt::AlignVCenter);
}

// --- CompactMenu ---

CompactMenu::CompactMenu(std::vector<ShellSection> sections, Open open, QWidget* parent)
    : ShellMenu(std::move(sections), std::move(open), parent)
{
    setObjectName(QStringLiteral("compact-menu"));
    setFixedWidth(railWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QWidget();
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 12, 0, 12);
    entries->setSpacing(4);
    for (int section = 0; section < 6; ++section) {
        auto* destination = new RailDestination(this->sections()[static_cast<std::size_t>(section)]);
        track(destination, section);
        entries->addWidget(marked(destination, section));
    }
    entries->addStretch(1);
    // The rail still scrolls (wheel, and to an entry reached with Tab), but without a bar
    // that would take width from the labels.
    QScrollArea* area = clearScrollArea(list, this);
    // clearScrollArea turns off only the horizontal bar. A vertical bar 10 wide would cut the room
    // for a label from 74 to 64 and could break it differently.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(area);
}

// --- BottomMenu ---

BottomMenu::BottomMenu(std::vector<ShellSection> sections, Open open, QWidget* parent)
    : ShellMenu(std::move(sections), std::move(open), parent)
{
    setObjectName(QStringLiteral("bottom-menu"));
    setFixedHeight(64);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int section = 0; section < 6; ++section) {
        const ShellSection& shown = this->sections()[static_cast<std::size_t>(section)];
        auto* item = new BottomMenuItem(shown);
        track(item, section);
        QWidget* target = marked(item, section);
        // The row looks at the wrapper, not at the entry inside, so the wrapper needs the same
        // policy for the stretch factors to rule.
        target->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        // If the factors add up to 360 in a row 390 wide, an entry with factor 60 gets 65 pixels.
        row->addWidget(target, bottomMenuItemFlex(shown.label));
    }
}
