/*
 * Builds the smaller pieces of the order page: a card for a chosen record, the totals, the list of
 * what is still missing, and the dialog shown once an order is closed. The card, totals and hint
 * are passive: the owner pushes values in through a setter, and they keep a copy for painting or
 * for building their labels again. Totals and hint compare new values with the kept ones first, so
 * repeated calls are cheap, and rebuild themselves when the language changes. Their row widgets
 * are thrown away and recreated through one shared helper, so pointers to those rows must not be
 * kept outside.
 */
#include "features/orders/ui/order_editor_parts.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "app/theme/app_theme.h"
#include "core/money.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/dialog_buttons.h"
#include "core/widgets/dialog_close.h"
#include "core/widgets/dialog_host.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/plate_chip.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Paints an icon centred on a tinted square: 10 + 22 + 10 fills the fixed 42 pixels. Assigning
// icon does not repaint, so the caller has to call update() afterwards.
class IconTile final : public QWidget {
public:
    QString icon;

    IconTile() { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        const AppPalette& palette = AppPalette::of(this);
        QPainter painter(this);
        painter.fillRect(rect(), palette.tint);
        paintAppIcon(painter, QRectF(10, 10, 22, 22), icon, palette.onTint);
    }
};

QPushButton* smallTextButton(const QString& name)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    setAppButtonKind(button, AppButtonKind::text);
    // Set after the button kind so that this sheet adds to it on the button itself. Equal minimum
    // and maximum heights pin the button to 32 pixels.
    button->setStyleSheet(QStringLiteral("QPushButton { min-height: 32px; max-height: 32px; padding: 0px 10px; }"));
    return button;
}

// The switch has no default, so a compiler can warn when a new line kind lacks a text. A value
// outside the listed ones falls through to an empty label.
QString lineText(const AppLocalizations& texts, OrderTotalsLine line)
{
    switch (line) {
    case OrderTotalsLine::workGross:
        return texts.orderItemWorkGross();
    case OrderTotalsLine::partsGross:
        return texts.orderItemPartGross();
    case OrderTotalsLine::workAfterDiscount:
        return texts.orderWorkAfterDiscount();
    case OrderTotalsLine::partsAfterDiscount:
        return texts.orderPartsAfterDiscount();
    case OrderTotalsLine::totalNet:
        return texts.orderTotalNet();
    case OrderTotalsLine::partsEarnings:
        return texts.orderPartsEarnings();
    }
    return {};
}

// Empties a layout and destroys its contents, nested layouts included. Widgets are deleted at once
// rather than with deleteLater, so the findChildren calls below never meet stale rows. For the
// same reason it must not run from a signal of a widget inside the layout.
void clearLayout(QLayout* layout)
{
    // takeAt(0) removes the item it returns, which is what ends the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // For a spacer or a nested layout widget() is null, and deleting null does nothing.
        delete item->widget();
        if (item->layout() != nullptr) {
            clearLayout(item->layout());
        }
        // A nested layout is its own item, so this also deletes the layout itself; its contents
        // have to be cleared before this point.
        delete item;
    }
}

// Asks where to go after closing an order. Each button closes the dialog with an OrderAfterFinish
// value, the same type that showOrderClosedDialog requests.
class OrderClosedDialog final : public OverlayDialog {
public:
    explicit OrderClosedDialog(qint64 number)
    {
        setObjectName(QStringLiteral("orderClosedDialog"));
        const AppLocalizations& texts = AppLocalizations::of();
        auto* column = new QVBoxLayout(this);
        // The right margin is only 12 so that the title row with its close control sits nearer the
        // edge. The message and the buttons add 12 of their own, giving 24 to match the left side.
        column->setContentsMargins(24, 12, 12, 24);
        column->setSpacing(8);
        column->addWidget(new DialogCloseTitle(texts.orderClosedTitle(number), appIcon(u"check-circle")));
        auto* message = new AppLabel(texts.orderClosedMessage(), appTextFont(AppTextRole::bodyMedium),
            &AppPalette::mutedText);
        message->setWordWrap(true);
        message->setContentsMargins(0, 0, 12, 8);
        column->addWidget(message);
        // Created without a parent; addLayout below hands the layout and its buttons over to the
        // dialog.
        auto* actions = new FlowLayout(nullptr, 8, 8, FlowLayout::Justify::end);
        actions->setContentsMargins(0, 0, 12, 0);
        QPushButton* print = dialogButton(texts.orderPrint(), AppButtonKind::outlined, QStringLiteral("orderClosedPrint"));
        print->setIcon(appIcon(u"printer"));
        QPushButton* list = dialogButton(texts.orderToList(), AppButtonKind::filled, QStringLiteral("orderClosedList"));
        actions->addWidget(print);
        actions->addWidget(list);
        column->addLayout(actions);
        setInitialFocus(list);
        connect(print, &QPushButton::clicked, this, [this] { closeDialogWith(this, OrderAfterFinish::print); });
        connect(list, &QPushButton::clicked, this, [this] { closeDialogWith(this, OrderAfterFinish::list); });
    }

    [[nodiscard]] QRect placeIn(const QSize& window) override { return centredIn(window, 480); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override { paintFrame(); }
};

} // namespace

// Builds all labels and buttons once and leaves them without text until setContent fills them.
// Both callbacks are copied into the click handlers and called unchecked, so both must be set: an
// empty std::function would throw on a click.
OrderRecordCard::OrderRecordCard(std::function<void()> onPick, std::function<void()> onDetails, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);
    auto* tile = new IconTile;
    // Kept under the member's type, while setContent casts it back to IconTile. Replacing the tile
    // with another widget class would break that cast.
    tile_ = tile;
    row->addWidget(tile_, 0, Qt::AlignTop);
    row->addSpacing(10);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    caption_ = new AppLabel(QString(), appFont(12), &AppPalette::mutedText);
    empty_ = new AppLabel(QString(), appFont(14), &AppPalette::mutedText);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    plate_ = new PlateChip(QString());
    // A long name wraps into the card's height (the panel beside it sets it) rather than be cut.
    title_ = new ElidedLabel(QString(), appFont(15, 600), &AppPalette::text, 3);
    title_->setObjectName(QStringLiteral("recordTitle"));
    titleRow->addWidget(plate_, 0, Qt::AlignTop);
    titleRow->addWidget(title_, 1);
    subtitle_ = new ElidedLabel(QString(), appFont(13), &AppPalette::mutedText);
    newNote_ = new AppLabel(QString(), appFont(13), &AppPalette::mutedText);
    newNote_->setObjectName(QStringLiteral("recordNew"));
    newNote_->setWordWrap(true);
    warning_ = new AppLabel(QString(), appFont(13), &AppPalette::error);
    warning_->setObjectName(QStringLiteral("recordWarning"));
    column->addWidget(caption_);
    column->addWidget(empty_);
    column->addLayout(titleRow);
    column->addWidget(subtitle_);
    column->addWidget(newNote_);
    column->addWidget(warning_);
    // The stretch takes up spare height, so the texts stay at the top when the card is made taller
    // than they need. The button column does the same.
    column->addStretch(1);
    row->addLayout(column, 1);
    row->addSpacing(4);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    details_ = smallTextButton(QStringLiteral("recordDetails"));
    pick_ = smallTextButton(QStringLiteral("recordPick"));
    buttons->addWidget(details_);
    buttons->addWidget(pick_);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(details_, &QPushButton::clicked, this, [onDetails] { onDetails(); });
    connect(pick_, &QPushButton::clicked, this, [onPick] { onPick(); });
}

// Shows a record or its absence, with the title deciding. Without a title the "not chosen" text
// appears, and plate, subtitle, new-record note and details button stay hidden even if content
// carries them. The warning does not depend on the title, so an empty card can still show one.
// Texts are looked up on each call, so calling again after a language change brings the new
// wording.
void OrderRecordCard::setContent(const Content& content)
{
    // Kept because paintEvent later picks the border colour from its warning.
    content_ = content;
    const AppLocalizations& texts = AppLocalizations::of(this);
    static_cast<IconTile*>(tile_)->icon = content.icon;
    tile_->update();
    caption_->setText(content.caption);
    empty_->setText(texts.orderNotChosen());
    // Tests whether a title is present, not whether it has characters: an empty string still
    // counts as a chosen record.
    empty_->setVisible(!content.title);
    title_->setText(content.title.value_or(QString()));
    title_->setVisible(content.title.has_value());
    plate_->setPlate(content.plate.value_or(QString()));
    plate_->setVisible(content.title && content.plate);
    subtitle_->setText(content.subtitle);
    subtitle_->setVisible(content.title && !content.subtitle.isEmpty());
    newNote_->setText(texts.orderNewRecord());
    newNote_->setVisible(content.title && content.isNew);
    warning_->setText(content.warning.value_or(QString()));
    warning_->setVisible(content.warning.has_value());
    details_->setText(texts.orderRecordDetails());
    details_->setVisible(content.title.has_value());
    // The same button starts a first choice or replaces an existing one, so only its text follows
    // the title.
    pick_->setText(content.title ? texts.orderChange() : texts.orderPick());
    pick_->setVisible(content.pickShown);
    pick_->setEnabled(content.pickEnabled);
    // The border is painted by the card itself, so a warning that appears or goes needs a repaint
    // of the card, not just of its labels.
    update();
}

void OrderRecordCard::paintEvent(QPaintEvent* /*event*/)
{
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Moved in by half a pixel so that the 1 pixel pen covers whole pixels: on a card 100 wide the
    // outline runs from 0.5 to 99.5 and its stroke fills the first and last columns.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.fillPath(path, palette.surface);
    painter.setPen(QPen(content_.warning ? palette.error : palette.border, 1));
    painter.drawPath(path);
}

OrderTotalsView::OrderTotalsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderTotals"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(0);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(0);
    column->addLayout(rows_);
    column->addSpacing(12);
    totalLabel_ = new AppLabel(QString(), appFont(14, 600), &AppPalette::text);
    column->addWidget(totalLabel_);
    totalFigure_ = new FittedLabel(QString(), appMoneyStyle(std::nullopt, 26, 700, -0.5).font, &AppPalette::text);
    totalFigure_->setObjectName(QStringLiteral("orderTotalGross"));
    column->addWidget(totalFigure_);
    // Has to come last, since rebuild writes to the rows layout and both total labels.
    rebuild();
}

// Takes the cheapest of three paths: nothing when lines and total are unchanged, new figures when
// the same kinds of line come in the same order, a full rebuild otherwise. An amount going from
// 100 to 120 keeps the row widgets; an added or reordered line replaces them.
void OrderTotalsView::setLines(const QList<OrderTotalsEntry>& lines, qint64 totalGross)
{
    if (lines == lines_ && totalGross == total_ && rows_->count() > 0) {
        return;
    }
    // Compared before lines_ is overwritten. The size test must stand first, because std::equal
    // with three iterators reads as many elements from the old list as the new one has.
    const bool sameShape = lines.size() == lines_.size() &&
        std::equal(lines.begin(), lines.end(), lines_.begin(),
            [](const OrderTotalsEntry& a, const OrderTotalsEntry& b) { return a.line == b.line; });
    lines_ = lines;
    total_ = totalGross;
    // The row count guards the indexing below, where row i shows lines_[i]. With no lines both are
    // zero, so the loop is skipped and just the total is written.
    if (sameShape && rows_->count() == lines_.size()) {
        // A keystroke changes figures only.
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            // Finds the label by the object name given in rebuild and uses it without a null
            // check, so the two names must stay equal.
            auto* figure = rows_->itemAt(static_cast<int>(i))->widget()->findChild<QLabel*>(QStringLiteral("figure"));
            figure->setText(formatMoneyGrouped(lines_[i].amount));
        }
        totalFigure_->setText(formatMoneyGrouped(total_) + AppLocalizations::of(this).orderCurrencySuffix());
        return;
    }
    rebuild();
}

// Recreates the rows from lines_ and rewrites both total labels in the current language. It reads
// nothing but kept state, which lets the constructor, setLines and a language change share it.
void OrderTotalsView::rebuild()
{
    clearLayout(rows_);
    const AppLocalizations& texts = AppLocalizations::of(this);
    for (const OrderTotalsEntry& entry : std::as_const(lines_)) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 8, 0, 8);
        auto* label = new AppLabel(lineText(texts, entry.line), appFont(14), &AppPalette::mutedText);
        auto* figure = new AppLabel(formatMoneyGrouped(entry.amount), appMoneyStyle().font, &AppPalette::text);
        figure->setObjectName(QStringLiteral("figure"));
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The label goes in before the figure, and shownLines relies on that order to tell the two
        // apart.
        row->addWidget(label, 1);
        row->addWidget(figure);
        rows_->addWidget(line);
    }
    totalLabel_->setText(texts.orderTotalGross());
    totalFigure_->setText(formatMoneyGrouped(total_) + texts.orderCurrencySuffix());
}

// Reads the text back from the row widgets instead of lines_, so it reports what is displayed, as
// "label: figure". Each row must hold at least two labels, because value() gives a null pointer
// past the end.
QStringList OrderTotalsView::shownLines() const
{
    QStringList shown;
    for (int i = 0; i < rows_->count(); ++i) {
        const QList<QLabel*> labels = rows_->itemAt(i)->widget()->findChildren<QLabel*>();
        shown << labels.value(0)->text() + QStringLiteral(": ") + labels.value(1)->text();
    }
    return shown;
}

QString OrderTotalsView::shownTotal() const
{
    return totalFigure_->text();
}

void OrderTotalsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        rebuild();
    }
    QWidget::changeEvent(event);
}

OrderFinishHint::OrderFinishHint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderFinishHint"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(2);
    rebuild();
}

// True means the thing is still missing. Unchanged flags return early, which spares the labels
// from being recreated on each refresh.
void OrderFinishHint::setMissing(bool vehicle, bool client, bool item)
{
    if (vehicle == vehicle_ && client == client_ && item == item_) {
        return;
    }
    vehicle_ = vehicle;
    client_ = client;
    item_ = item;
    rebuild();
}

// Puts the heading first and then a line per missing thing, in the order vehicle, client, item.
// With vehicle and item missing that makes three labels; with nothing missing the heading remains,
// so hiding the hint is up to its owner.
void OrderFinishHint::rebuild()
{
    clearLayout(column_);
    const AppLocalizations& texts = AppLocalizations::of(this);
    column_->addWidget(new AppLabel(texts.orderFinishHint(), appFont(14, 600), &AppPalette::onTint));
    const auto add = [&](bool missing, const QString& text) {
        if (missing) {
            auto* line = new AppLabel(QStringLiteral("– ") + text, appFont(14), &AppPalette::onTint);
            line->setWordWrap(true);
            column_->addWidget(line);
        }
    };
    add(vehicle_, texts.orderHintVehicle());
    add(client_, texts.orderHintClient());
    add(item_, texts.orderHintItem());
}

// Includes the heading as the first entry, so the result is one longer than the number of missing
// things.
QStringList OrderFinishHint::shownLines() const
{
    QStringList shown;
    for (const QLabel* label : findChildren<QLabel*>()) {
        shown << label->text();
    }
    return shown;
}

void OrderFinishHint::paintEvent(QPaintEvent* /*event*/)
{
    // The temporary painter lives until the end of the statement, so painting is finished before
    // the handler returns.
    QPainter(this).fillRect(rect(), AppPalette::of(this).tint);
}

void OrderFinishHint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        rebuild();
    }
    QWidget::changeEvent(event);
}

// Returns at once; the future delivers the answer later. Its optional leaves room for an end
// without either button, so callers must handle an empty result. No pointer to the new dialog is
// kept here.
QFuture<std::optional<OrderAfterFinish>> showOrderClosedDialog(QWidget* place, qint64 number)
{
    return showQuestionDialog<OrderAfterFinish>(place, new OrderClosedDialog(number));
}
