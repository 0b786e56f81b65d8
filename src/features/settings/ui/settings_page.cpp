/*
 * Builds the page bar, the tab list and a stack of tab bodies, and keeps list and stack in step
 * with settingsTabProvider. A click on an item only writes the provider; its changed signal leads
 * to showTab, which switches the stack and sets the check marks. The width drives layOut, which
 * has arrangeList choose a column or wrapping rows and then sizes the scroll area around the list.
 * A language change relabels the items before laying out again, since the labels decide the sizes.
 */
#include "features/settings/ui/settings_page.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/widgets/app_page_bar.h"
#include "core/widgets/app_panel.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/retranslate.h"
#include "features/backup/ui/backup_section.h"
#include "features/settings/ui/application_tab.h"
#include "features/settings/ui/company_tab.h"
#include "features/settings/ui/documents_tab.h"
#include "features/tour/ui/tour_step.h"
#include "features/updates/ui/about_section.h"
#include "l10n/app_localizations.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextLayout>

namespace {

constexpr int itemMinHeight = 46;
constexpr int itemPadding = 13;
// The outer width of the column, with its 1 px border on both sides, so an item gets 230.
constexpr int verticalListWidth = 232;
constexpr int listInset = 24;
// Between the list and the tab when they stand side by side.
constexpr int listToTabGap = 14;
constexpr int tabMaxWidth = 820;
// The items are created in this order, and revealSelected finds an item by the tab's enum value,
// so the order has to match the enum. A new tab also needs its page at the same place in the
// stack.
constexpr std::array allTabs{SettingsTab::company, SettingsTab::documents, SettingsTab::application,
                             SettingsTab::backup, SettingsTab::about};

QFont itemFont()
{
    QFont font = appTextFont(AppTextRole::bodyMedium);
    font.setWeight(QFont::DemiBold);
    return font;
}

QString labelOf(const AppLocalizations& texts, SettingsTab tab)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a tab without a label.
    switch (tab) {
    case SettingsTab::company:
        return texts.settingsTabCompany();
    case SettingsTab::documents:
        return texts.settingsTabDocuments();
    case SettingsTab::application:
        return texts.settingsTabApplication();
    case SettingsTab::backup:
        return texts.settingsTabBackup();
    case SettingsTab::about:
        return texts.settingsTabAbout();
    }
    return {};
}

std::optional<TourStepId> tourStepOf(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::company:
        return TourStepId::settingsCompany;
    case SettingsTab::documents:
        return TourStepId::settingsDocuments;
    case SettingsTab::backup:
        return TourStepId::settingsBackup;
    case SettingsTab::about:
        return TourStepId::settingsAbout;
    // This tab has no tour step, so its item goes into the list without a marker around it.
    case SettingsTab::application:
        break;
    }
    return std::nullopt;
}

// The label laid out in at most two lines of the width; the second ends with an ellipsis
// when the text goes on.
QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // A line has no extent until it is given a width, so its start and length can only be read
        // after this.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        // When the second line stops short of the end, it is replaced by everything from its start
        // onwards, elided to the width. That way the ellipsis stands for all the remaining text,
        // not just for the part that fitted this line.
        if (lines.size() == 2 && line.textStart() + line.textLength() < text.size()) {
            lines.back() = QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        }
    }
    layout.endLayout();
    return lines;
}

QWidget* backupTabBody(PageContext context)
{
    return new BackupSection(context);
}

// One tab's body in a panel at most 820 wide, top left, in a vertical scroll view.
QScrollArea* tabContent(QWidget* body)
{
    auto* area = new QScrollArea();
    area->setObjectName(QStringLiteral("settingsTabContent"));
    area->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's width, so a body has to fit itself to it; there is
    // no horizontal scroll bar to reach anything wider.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget();
    inner->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(inner);
    // The left margin holds only until layOut, which sets it again for the list's position.
    layout->setContentsMargins(listToTabGap, 0, listInset, listInset);
    // The panel has to stay a direct child of the inner widget, because tabBody looks for it there
    // and nowhere deeper.
    auto* panel = new AppPanel(body);
    panel->setMaximumWidth(tabMaxWidth);
    layout->addWidget(panel, 0, Qt::AlignTop);
    layout->addStretch(1);
    area->setWidget(inner);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

}  // namespace

SettingsTabItem::SettingsTabItem(SettingsTab tab, QWidget* parent) : QAbstractButton(parent), tab_(tab)
{
    setObjectName(QStringLiteral("settings-tab-") + enumName(tab));
    // Checkable, yet a click does not toggle it, because nextCheckState does nothing. The check
    // mark comes from showTab alone; otherwise a click on the selected tab would clear its mark
    // while the tab stays shown.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Set on the widget so that sizeHint and paintEvent measure with the same font and break the
    // label alike.
    setFont(itemFont());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SettingsTabItem::setLabel(const QString& label)
{
    setText(label);
    setAccessibleName(label);
    // The size hint depends on the text: a label that grows to two lines can make the item taller,
    // so the layout has to ask again.
    updateGeometry();
    update();
}

void SettingsTabItem::setHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    // In the rows an item keeps the width of its label; in the column it may stretch to the list's
    // width.
    setSizePolicy(horizontal ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateGeometry();
}

QSize SettingsTabItem::sizeHint() const
{
    const QFontMetrics metrics(font());
    if (horizontal_) {
        // The extra pixel leaves the text area slightly wider than the label. A label 80 px wide
        // gives 80 + 26 + 1 = 107, of which 81 remain for the text.
        return {metrics.horizontalAdvance(text()) + 2 * itemPadding + 1, itemMinHeight};
    }
    // Takes off the column's margins of 1 px on each side.
    const int width = verticalListWidth - 2;
    const int lines = static_cast<int>(wrappedLines(text(), font(), width - 2 * itemPadding).size());
    // The height grows only when the lines need it. With a line spacing of 17, one line needs 17 +
    // 20 = 37 and gets the minimum of 46, while two lines need 34 + 20 = 54.
    return {width, std::max(itemMinHeight, lines * metrics.lineSpacing() + 2 * 10)};
}

void SettingsTabItem::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    const QRect area = rect();
    // The background goes first, as it covers the whole item; the outline, focus frame and text
    // are drawn over it.
    painter.fillRect(area, isChecked() ? palette.text : palette.surface);
    painter.setPen(palette.divider);
    if (horizontal_) {
        // Neighbours overlap by a pixel in the wrapping rows, so each draws its whole outline.
        painter.setPen(palette.border);
        // A one pixel outline reaches a pixel past the rectangle's width and height, so the
        // rectangle is made smaller to keep the right and bottom edges inside the item.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    } else {
        painter.drawLine(area.bottomLeft(), area.bottomRight());
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette.accent, 2));
        // The pen is 2 px wide and centred on the rectangle's edge, so the inset keeps the frame
        // from being cut off at the item's border.
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }
    painter.setPen(isChecked() ? palette.surface : palette.text);
    painter.setFont(font());
    const QRect textArea = area.adjusted(itemPadding, 0, -itemPadding, 0);
    // Wrapped to the width the item really has. At the column's 230 px this is 230 - 26 = 204, the
    // same width sizeHint counted its lines with.
    const QStringList lines = wrappedLines(text(), font(), textArea.width());
    const int lineHeight = painter.fontMetrics().lineSpacing();
    // Centres the lines as one block: two lines of 17 in an item 54 high start at (54 - 34) / 2 =
    // 10.
    int y = textArea.top() + (textArea.height() - lineHeight * static_cast<int>(lines.size())) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(textArea.left(), y, textArea.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

SettingsPage::SettingsPage(PageContext context, QWidget* parent)
    : QWidget(parent), container_(context.container)
{
    setObjectName(QStringLiteral("settingsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new AppPageBar(QString(), this);
    bar_->setObjectName(QStringLiteral("settingsPageBar"));
    column->addWidget(bar_);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("settingsBody"));
    bodyLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, body_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    bodyLayout_->setSpacing(0);
    column->addWidget(body_, 1);

    list_ = new QWidget();
    list_->setObjectName(QStringLiteral("settingsTabList"));
    for (const SettingsTab tab : allTabs) {
        auto* item = new SettingsTabItem(tab, list_);
        items_ << item;
        connect(item, &QAbstractButton::clicked, this, [this, tab] { container_.read(settingsTabProvider).setState(tab); });
        // The layout places the marker with the item inside it, while items_ keeps the button
        // itself for labels and check marks.
        if (const auto step = tourStepOf(tab)) {
            listEntries_ << new TourStep(*step, item, list_);
        } else {
            listEntries_ << item;
        }
    }
    listHolder_ = new QWidget(body_);
    holderLayout_ = new QHBoxLayout(listHolder_);
    holderLayout_->setSpacing(0);
    listArea_ = new QScrollArea(listHolder_);
    listArea_->setObjectName(QStringLiteral("settingsTabListArea"));
    listArea_->setFrameShape(QFrame::NoFrame);
    listArea_->setWidget(list_);
    listArea_->setWidgetResizable(true);
    listArea_->viewport()->setAutoFillBackground(false);
    holderLayout_->addWidget(listArea_);
    bodyLayout_->addWidget(listHolder_);

    stack_ = new QStackedWidget(body_);
    stack_->setObjectName(QStringLiteral("settingsTabs"));
    // The pages are found by the tab's enum value, so they must be added in the enum's order.
    stack_->addWidget(tabContent(makeCompanyTab(container_)));
    stack_->addWidget(tabContent(makeDocumentsTab(container_)));
    stack_->addWidget(tabContent(new ApplicationTab(container_)));
    stack_->addWidget(tabContent(backupTabBody(context)));
    stack_->addWidget(tabContent(new AboutSection(container_)));
    bodyLayout_->addWidget(stack_, 1);

    connect(&container_.read(settingsTabProvider), &SettingsTabNotifier::changed, this, &SettingsPage::showTab);
    // The labels have to be set before layOut, which measures the items to size the list.
    retranslate();
    showTab(container_.read(settingsTabProvider).state());
    // The width is not known yet, so the list starts out in rows and resizeEvent lays it out again
    // with the real one. This first call also gives list_ the layout that later calls measure.
    layOut(0);
    retranslateOnLanguageChange(this, [this] {
        retranslate();
        layOut(body_->width());
    });
}

QWidget* SettingsPage::tabBody(SettingsTab tab) const
{
    // Goes back down the nesting that tabContent built: scroll area, inner widget, panel, body.
    // The search takes direct children only, so a panel inside the body itself is not mistaken for
    // the outer one.
    auto* area = qobject_cast<QScrollArea*>(stack_->widget(static_cast<int>(tab)));
    auto* panel = area->widget()->findChild<AppPanel*>(QString(), Qt::FindDirectChildrenOnly);
    return panel->child();
}

SettingsTab SettingsPage::shownTab() const
{
    // Read from the stack and not from the provider, so it tells what is on screen.
    return static_cast<SettingsTab>(stack_->currentIndex());
}

void SettingsPage::showTab(SettingsTab tab)
{
    // The stack must switch before revealSelected runs, since that reads the shown tab back from
    // it.
    stack_->setCurrentIndex(static_cast<int>(tab));
    for (SettingsTabItem* item : items_) {
        // The items are in no button group, so the marks are set on all of them here, which also
        // clears the previous one.
        item->setChecked(item->tab() == tab);
    }
    revealSelected();
}

void SettingsPage::revealSelected()
{
    // A tab chosen from outside may sit beyond the strip's visible part.
    const int index = static_cast<int>(shownTab());
    // An empty stack reports -1 as its current index, which must not reach items_.
    if (index >= 0 && index < items_.size()) {
        listArea_->ensureWidgetVisible(items_.at(index), 0, 0);
    }
}

void SettingsPage::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    bar_->setTitle(texts.settingsTitle());
    for (SettingsTabItem* item : items_) {
        item->setLabel(labelOf(texts, item->tab()));
    }
    list_->adjustSize();
}

void SettingsPage::arrangeList(bool vertical)
{
    // Every resize comes through here, so the layout is rebuilt only when the width crosses the
    // limit. listArranged_ lets the first call through even if it asks for the value vertical_
    // starts with.
    if (listArranged_ && vertical == vertical_) {
        return;
    }
    listArranged_ = true;
    vertical_ = vertical;
    // Deleting a layout leaves its widgets to their parent.
    delete list_->layout();
    if (vertical) {
        auto* column = new QVBoxLayout(list_);
        // Leaves room for the 1 px border that the style sheet draws around the list, so the items
        // do not cover it.
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        for (QWidget* entry : listEntries_) {
            column->addWidget(entry);
        }
        list_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        list_->setStyleSheet(QStringLiteral("#settingsTabList { border: 1px solid palette(mid); }"));
    } else {
        // Items that do not fit beside each other go on to the next row, sharing their outlines.
        auto* rows = new FlowLayout(list_, -1, -1);
        for (QWidget* entry : listEntries_) {
            rows->addWidget(entry);
        }
        list_->setStyleSheet(QString());
    }
    for (SettingsTabItem* item : items_) {
        item->setHorizontal(!vertical);
    }
}

void SettingsPage::layOut(int bodyWidth)
{
    // Comes first, because the code below relies on the new vertical_ and on the list's current
    // layout.
    arrangeList(bodyWidth >= verticalListFrom);
    bodyLayout_->setDirection(vertical_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    listArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listArea_->setWidgetResizable(true);
    // Below the list the tab starts where the list does.
    const int tabLeft = vertical_ ? listToTabGap : listInset;
    for (int index = 0; index < stack_->count(); ++index) {
        auto* area = qobject_cast<QScrollArea*>(stack_->widget(index));
        // Only the left margin varies: 14 beside the list, 24 under it.
        area->widget()->layout()->setContentsMargins(tabLeft, 0, listInset, listInset);
    }
    if (vertical_) {
        list_->adjustSize();
        holderLayout_->setContentsMargins(listInset, 0, 0, 0);
        listArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        listArea_->setMinimumWidth(0);
        listArea_->setMaximumWidth(QWIDGETSIZE_MAX);
        listArea_->setFixedWidth(verticalListWidth);
        // As high as the items together, so the list ends with its last item and does not stretch
        // down the page.
        listArea_->setFixedHeight(list_->sizeHint().height());
        holderLayout_->setAlignment(listArea_, Qt::AlignTop | Qt::AlignLeft);
        bodyLayout_->setAlignment(listHolder_, Qt::AlignTop);
    } else {
        listArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As wide as the items in one row, or the body's width when they wrap.
        const int room = std::max(1, bodyWidth - 2 * listInset);
        // For a body of 800 the room is 800 - 48 = 752. Items that need 600 get 600 and a right
        // margin of 24 + 752 - 600 = 176; items that need 900 get 752, wrap, and leave a right
        // margin of 24. A body narrower than the insets, such as the constructor's 0, still gives
        // a width of 1.
        const int width = std::min(room, list_->layout()->sizeHint().width());
        // The room the row leaves goes to the right margin: the layout would centre the list in it.
        holderLayout_->setContentsMargins(listInset, 0, listInset + room - width, 12);
        // Only a maximum: a fixed width would hold the page at least this wide when it narrows.
        listArea_->setMinimumWidth(0);
        listArea_->setMaximumWidth(width);
        // Needs the final width, since that decides how many rows the items wrap into.
        listArea_->setFixedHeight(list_->layout()->heightForWidth(width));
        // Aligned only vertically, the area takes its maximum width.
        holderLayout_->setAlignment(listArea_, Qt::AlignTop);
        // Clears the top alignment left by the column arrangement, so the holder fills the body's
        // width again.
        bodyLayout_->setAlignment(listHolder_, Qt::Alignment());
    }
}

void SettingsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The body spans the page's width.
    layOut(event->size().width());
}

void SettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes up the provider's tab again at each showing, which also scrolls its item into view.
    showTab(container_.read(settingsTabProvider).state());
}
