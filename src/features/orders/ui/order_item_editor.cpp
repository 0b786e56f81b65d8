/*
 * Draws the order's item rows, as table lines or as cards, along with the table's heading and sum
 * band. OrderItemEditor builds its cells from an OrderItemLook: inputs when unlocked, plain values
 * when locked. An edit goes from the input through edited() to the editor controller, and then the
 * row's net and gross are worked out again from its OrderItemFields. Heading, table rows and sum
 * band all use layOutOrderItemGrid, so their columns line up as long as they agree on whether cost
 * is shown. A row holds its container, controller and fields by reference, so these must outlive
 * it.
 */
#include "features/orders/ui/order_item_editor.h"

#include "app/theme/app_fonts.h"
#include "app/theme/app_palette.h"
#include "core/container.h"
#include "core/money.h"
#include "core/text_rules.h"
#include "core/widgets/app_icons.h"
#include "core/widgets/app_label.h"
#include "core/widgets/app_table.h"
#include "core/widgets/app_text_field.h"
#include "core/widgets/field_error_text.h"
#include "core/widgets/fitted_label.h"
#include "core/widgets/retranslate.h"
#include "core/widgets/suggestion_text_field.h"
#include "features/orders/domain/order_editor_figures.h"
#include "features/orders/domain/orders_repository.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int gap = 8;
const QString dash = QStringLiteral("\u2014");

// The box is made even for a null cell, so an absent figure or button still takes up its width.
// With a lineHeight of 0 the box is only as tall as its cell needs.
QWidget* fixedBox(QWidget* cell, int width, int lineHeight)
{
    auto* box = new QWidget;
    box->setFixedWidth(width);
    box->setMinimumHeight(lineHeight);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    if (cell != nullptr) {
        layout->addWidget(cell);
    }
    return box;
}

QString amountLabel(const AppLocalizations& texts, OrderItemAmount amount, AmountBasis basis)
{
    const bool net = basis == AmountBasis::net;
    switch (amount) {
    case OrderItemAmount::work:
        return net ? texts.orderItemWorkNet() : texts.orderItemWorkGross();
    case OrderItemAmount::part:
        return net ? texts.orderItemPartNet() : texts.orderItemPartGross();
    case OrderItemAmount::cost:
        return net ? texts.orderItemCostNet() : texts.orderItemCostGross();
    }
    return {};
}

// Work and part come first in either case and cost, if shown, third. The card layout indexes the
// first two directly, and the heading and the sums rely on the same order.
QList<OrderItemAmount> amountsShown(bool showCost)
{
    QList<OrderItemAmount> shown{OrderItemAmount::work, OrderItemAmount::part};
    if (showCost) {
        shown << OrderItemAmount::cost;
    }
    return shown;
}

// A figure drawn smaller where its cell is short of it, never cut.
FittedLabel* figureCell(int weight)
{
    auto* cell = new FittedLabel(QString(), appMoneyStyle(std::nullopt, 14, weight).font, &AppPalette::text);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return cell;
}

// Only the shares and the amount columns' minimum divide the row, never a cell's own size
// hint, so the header, every row and the sum band keep the same columns. A cell is as tall as
// its width needs (an error wraps over more lines in a narrow column) and stands at the top.
void shareOnly(QWidget* cell, int minimumWidth)
{
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    cell->setMinimumWidth(minimumWidth);
}

} // namespace

int orderItemAmountWidth()
{
    return appInputWidthFor(appMoneyStyle().font, formatMoney(largestMoneyAmount));
}

// The title takes four shares of the free width and an amount one, after the fixed parts are taken
// off. With two amounts these are 96 + 96 + 44 for the boxes and four gaps of 8, 268 in all. A row
// 868 wide leaves 600, so the title gets 400 and an amount 100, unless the amount minimum is
// larger. A null widget is replaced by an empty one to keep the later columns in place, which is
// why the heading and the sum band can pass no action.
void layOutOrderItemGrid(QHBoxLayout* row, QWidget* title, const QList<QWidget*>& amounts, QWidget* net,
    QWidget* gross, QWidget* action, int lineHeight)
{
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget* titleCell = title != nullptr ? title : new QWidget;
    shareOnly(titleCell, 0);
    row->addWidget(titleCell, 4, Qt::AlignTop);
    const int amountWidth = orderItemAmountWidth();
    for (QWidget* amount : amounts) {
        QWidget* cell = amount != nullptr ? amount : new QWidget;
        shareOnly(cell, amountWidth);
        row->addSpacing(gap);
        row->addWidget(cell, 1, Qt::AlignTop);
    }
    row->addSpacing(gap);
    row->addWidget(fixedBox(net, 96, lineHeight), 0, Qt::AlignTop);
    row->addSpacing(gap);
    row->addWidget(fixedBox(gross, 96, lineHeight), 0, Qt::AlignTop);
    row->addWidget(fixedBox(action, 44, lineHeight), 0, Qt::AlignTop);
}

OrderLockedField::OrderLockedField(const QString& label, const QString& text, Qt::Alignment textAlign,
    bool figures, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("orderLockedField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    label_ = new AppLabel(label, appTextFont(AppTextRole::labelSmall), &AppPalette::mutedText);
    value_ = new QLabel;
    // By default QLabel guesses the format, and a text that looks like HTML would be rendered
    // instead of shown as written.
    value_->setTextFormat(Qt::PlainText);
    value_->setAlignment(textAlign | Qt::AlignVCenter);
    if (figures) {
        appMoneyStyle().applyTo(value_);
    }
    value_->setEnabled(false);
    column->addWidget(label_);
    column->addWidget(value_);
    setText(text);
    // A QWidget subclass without its own painting draws a style sheet's border only with this
    // attribute. The selector goes by object name to keep the border off the two labels inside, so
    // it has to match the name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#orderLockedField { border: 1px solid %1; border-radius: 2px; }")
                      .arg(AppPalette::of(this).divider.name()));
}

void OrderLockedField::setLabel(const QString& label)
{
    label_->setText(label);
    setAccessibleName(label);
}

void OrderLockedField::setText(const QString& text)
{
    value_->setText(text.trimmed().isEmpty() ? dash : shownTextPart(text));
    setAccessibleName(label_->text());
}

QString OrderLockedField::shownText() const
{
    return value_->text();
}

OrderItemEditor::OrderItemEditor(Container& container, OrderEditorController& editor, OrderItemFields& fields,
    const OrderItemLook& look, QWidget* parent)
    : QWidget(parent), container_(container), editor_(editor), fields_(fields), look_(look)
{
    setObjectName(QStringLiteral("orderItemEditor"));
    build();
}

// Does no more work than the change needs. The old look is copied with the new enabled flag: if
// the copy equals the new look, nothing else changed, and the widgets are switched in place with
// their text and cursor kept. Any other difference goes through build().
void OrderItemEditor::setLook(const OrderItemLook& look)
{
    if (look == look_) {
        return;
    }
    OrderItemLook enabledOnly = look_;
    enabledOnly.enabled = look.enabled;
    look_ = look;
    if (enabledOnly == look) {
        applyEnabled();
        return;
    }
    build();
}

QList<OrderItemAmount> OrderItemEditor::shownAmounts() const
{
    return amountsShown(look_.showCost);
}

QString OrderItemEditor::columnText(OrderItemAmount amount) const
{
    return amountLabel(AppLocalizations::of(this), amount, look_.basis);
}

// Null for an amount without an input: every amount of a locked row, and cost while its column is
// hidden. Callers have to test for it.
AppTextField* OrderItemEditor::amountInput(OrderItemAmount amount) const
{
    return amounts_.value(static_cast<int>(amount), nullptr);
}

// Makes one amount input tied to the text of the current basis. The captured key never changes,
// which holds because a new basis rebuilds the row. textEdited fires for the user's typing but not
// for setText(), so filling the field does not count as an edit.
AppTextField* OrderItemEditor::moneyField(OrderItemAmount amount, bool labelled)
{
    const QString label = columnText(amount);
    auto* field = new AppTextField(labelled ? std::optional<QString>(label) : std::nullopt);
    field->setObjectName(QStringLiteral("orderItemAmount%1").arg(static_cast<int>(amount)));
    field->setDense(true);
    field->setErrorMaxLines(4);
    field->input()->setAlignment(Qt::AlignRight);
    field->input()->setFont(appMoneyStyle().font);
    field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->input()->setAccessibleName(label);
    const OrderItemText which = amountText(amount, look_.basis);
    field->setText(fields_.text(which));
    connect(field->input(), &QLineEdit::textEdited, this, [this, which](const QString& text) { edited(which, text); });
    amounts_.insert(static_cast<int>(amount), field);
    return field;
}

// Gives a bordered field in a card and a bare label in a table. Amounts are taken from the item as
// gross and turned into net if the look asks for it, so with figures set the key must be a gross
// one: anything but workGross or partGross reads the part cost. An amount of 0 becomes an empty
// text, which both forms show as a dash.
QWidget* OrderItemEditor::lockedValue(OrderItemText which, bool figures, Qt::Alignment align, const QString& label)
{
    QString text = fields_.text(which);
    if (figures) {
        // The stored amount as the document will show it.
        const OrderItem item = fields_.toItem();
        const qint64 amount = which == OrderItemText::workGross ? item.workGross
            : which == OrderItemText::partGross                 ? item.partGross
                                                                : item.partCostGross;
        const qint64 shown = look_.basis == AmountBasis::net ? netFromGross(amount, fields_.vatBasisPoints()) : amount;
        text = shown == 0 ? QString() : formatMoneyGrouped(shown);
    }
    if (!look_.asTable) {
        return new OrderLockedField(label, text, align, figures);
    }
    auto* cell = new QLabel(text.trimmed().isEmpty() ? dash : text);
    cell->setTextFormat(Qt::PlainText);
    cell->setAlignment(align | Qt::AlignVCenter);
    cell->setAccessibleName(label);
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (figures) {
        appMoneyStyle().applyTo(cell);
    } else {
        cell->setFont(appFont(14, 500));
    }
    return cell;
}

// Throws away the row's content and builds it again for look_. The members set to null first tell
// the other methods which widgets this look has: a locked row has no title input, amount inputs or
// remove button, net_ and gross_ exist only in a table, and cardGross_ only in a card.
void OrderItemEditor::build()
{
    // A widget accepts a new layout only once the old one is gone. Deleting the layout leaves the
    // child widgets alive, so the loop below removes them.
    delete layout();
    // A copy, because setParent(nullptr) takes the child out of the list being walked.
    const QObjectList old = children();
    for (QObject* child : old) {
        if (child->isWidgetType()) {
            // It may be the input whose signal led here.
            static_cast<QWidget*>(child)->hide();
            child->setParent(nullptr);
            child->deleteLater();
        }
    }
    title_ = nullptr;
    amounts_.clear();
    remove_ = nullptr;
    net_ = nullptr;
    gross_ = nullptr;
    cardGross_ = nullptr;

    const AppLocalizations& texts = AppLocalizations::of(this);
    QWidget* titleCell = nullptr;
    if (look_.locked) {
        titleCell = lockedValue(OrderItemText::title, false, Qt::AlignLeft, texts.orderItemTitle());
    } else {
        // The lambda shares ownership of the repository, so it stays alive for as long as the
        // field can ask for suggestions.
        std::shared_ptr<OrdersRepository> orders = container_.get(ordersRepositoryProvider);
        title_ = new SuggestionTextField(
            [orders](const QString& text) { return orders->suggestItemTitles(text); },
            look_.asTable ? std::nullopt : std::optional<QString>(texts.orderItemTitle()));
        title_->setObjectName(QStringLiteral("orderItemTitle"));
        title_->setDense(true);
        // Only the start of a title from the file: the field never lays out megabytes.
        title_->setText(shownTextPart(fields_.text(OrderItemText::title)));
        title_->input()->setAccessibleName(texts.orderItemTitle());
        // Typed and picked titles alike come through the change callback.
        title_->setOnChanged([this] { edited(OrderItemText::title, title_->text()); });
        titleCell = title_;
    }
    if (!look_.locked) {
        remove_ = new QToolButton;
        remove_->setObjectName(QStringLiteral("orderItemRemove"));
        remove_->setIcon(appIcon(u"close"));
        remove_->setIconSize(QSize(20, 20));
        remove_->setToolTip(texts.orderItemRemove());
        remove_->setAccessibleName(texts.orderItemRemove());
        connect(remove_, &QToolButton::clicked, this, [this] {
            QCoro::Task<> removing = editor_.removeItem(&fields_);
            Q_UNUSED(removing);
        });
    }

    QList<QWidget*> amountCells;
    for (OrderItemAmount amount : shownAmounts()) {
        if (look_.locked) {
            // The gross key is passed whatever the basis, as lockedValue() needs; the caption from
            // columnText() still follows the basis.
            amountCells << lockedValue(amountText(amount, AmountBasis::gross), true, Qt::AlignRight, columnText(amount));
        } else {
            amountCells << moneyField(amount, !look_.asTable);
        }
    }

    if (look_.asTable) {
        net_ = figureCell(400);
        net_->setObjectName(QStringLiteral("orderItemNet"));
        gross_ = figureCell(600);
        gross_->setObjectName(QStringLiteral("orderItemGross"));
        auto* row = new QHBoxLayout(this);
        // The figures and the button stand on the middle of the inputs' line.
        const int lineHeight = title_ != nullptr ? title_->input()->sizeHint().height() : 0;
        for (AppTextField* field : std::as_const(amounts_)) {
            field->input()->setMinimumHeight(lineHeight);
        }
        layOutOrderItemGrid(row, titleCell, amountCells, net_, gross_, remove_, lineHeight);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(gap);
        auto* top = new QHBoxLayout;
        top->addWidget(titleCell, 1);
        if (remove_ != nullptr) {
            top->addWidget(remove_, 0, Qt::AlignTop);
        }
        column->addLayout(top);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(gap);
        pair->addWidget(amountCells[0], 1);
        pair->addWidget(amountCells[1], 1);
        column->addLayout(pair);
        if (amountCells.size() > 2) {
            column->addWidget(amountCells[2]);
        }
        cardGross_ = new AppLabel(QString(), appMoneyStyle(std::nullopt, 14, 600).font, &AppPalette::text);
        cardGross_->setObjectName(QStringLiteral("orderItemCardGross"));
        cardGross_->setAlignment(Qt::AlignRight);
        column->addWidget(cardGross_);
    }
    // The widgets are new, so the figures, the controller's current errors and the enabled state
    // have to be put on them again.
    refreshFigures();
    showErrors(editor_.rowErrors(&fields_));
    applyEnabled();
}

void OrderItemEditor::applyEnabled()
{
    if (title_ != nullptr) {
        title_->setEnabled(look_.enabled);
    }
    for (AppTextField* field : std::as_const(amounts_)) {
        field->setEnabled(look_.enabled);
    }
    if (remove_ != nullptr) {
        remove_->setEnabled(look_.enabled);
    }
}

// Passes one changed text to the controller. The row is looked up by the address of its fields
// each time, not by a remembered index; a negative result means the controller does not hold the
// row, and the text is dropped.
void OrderItemEditor::edited(OrderItemText which, const QString& text)
{
    const int index = editor_.indexOf(&fields_);
    if (index < 0) {
        return;
    }
    // The controller's answer to an edit may destroy this widget, so the pointer is tested before
    // the figures are refreshed.
    const QPointer<OrderItemEditor> alive(this);
    editor_.editItem(index, which, text);
    if (alive) {
        refreshFigures();
    }
}

// Reads the fields, not the inputs, so it has to run after the controller has taken an edit. net_
// and gross_ are created together, so one test covers both.
void OrderItemEditor::refreshFigures()
{
    const OrderItemRowFigures figures = orderItemRowFigures(fields_.toItem(), fields_.vatBasisPoints());
    if (net_ != nullptr) {
        net_->setText(formatMoneyGrouped(figures.net));
        gross_->setText(formatMoneyGrouped(figures.gross));
    }
    if (cardGross_ != nullptr) {
        cardGross_->setText(AppLocalizations::of(this).orderItemCardGross(formatMoneyGrouped(figures.gross)));
    }
}

// Goes through every input on each call: a valid amount passes an empty optional, which takes away
// the message of an earlier call. A locked row has no inputs, so nothing is shown there.
void OrderItemEditor::showErrors(const OrderItemErrors& errors)
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    if (title_ != nullptr) {
        title_->field()->setForcedError(fieldErrorText(texts, errors.title, orderItemTitleMaxLength));
    }
    const auto amountError = [&](bool invalid) {
        return invalid ? std::optional<QString>(texts.orderItemAmountError()) : std::nullopt;
    };
    if (AppTextField* work = amountInput(OrderItemAmount::work)) {
        work->setForcedError(amountError(errors.work));
    }
    if (AppTextField* part = amountInput(OrderItemAmount::part)) {
        part->setForcedError(amountError(errors.part));
    }
    if (AppTextField* cost = amountInput(OrderItemAmount::cost)) {
        cost->setForcedError(amountError(errors.cost));
    }
}

// Changes the wording in place instead of calling build(), so typed text and the cursor survive.
// Inputs in a table have no captions, so only their accessible names change. The figures are
// refreshed because the card's gross line is a translated text around the amount.
void OrderItemEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const AppLocalizations& texts = AppLocalizations::of(this);
        if (title_ != nullptr) {
            title_->input()->setAccessibleName(texts.orderItemTitle());
            if (!look_.asTable) {
                title_->field()->setLabel(texts.orderItemTitle());
            }
        }
        for (OrderItemAmount amount : shownAmounts()) {
            if (AppTextField* field = amountInput(amount)) {
                field->input()->setAccessibleName(columnText(amount));
                if (!look_.asTable) {
                    field->setLabel(columnText(amount));
                }
            }
        }
        if (remove_ != nullptr) {
            remove_->setToolTip(texts.orderItemRemove());
        }
        refreshFigures();
        showErrors(editor_.rowErrors(&fields_));
    }
    QWidget::changeEvent(event);
}

// cells_ holds the title, the amounts, then net and gross, in the order of the grid. The cost
// column and the basis are fixed here, so another choice needs a new header.
OrderItemsTableHeader::OrderItemsTableHeader(bool showCost, AmountBasis basis, QWidget* parent)
    : QWidget(parent), showCost_(showCost), basis_(basis)
{
    setObjectName(QStringLiteral("orderItemsTableHeader"));
    auto* cells = new QWidget;
    auto* row = new QHBoxLayout(cells);
    auto* title = new AppTableHeading(QString());
    cells_ << title;
    QList<QWidget*> amounts;
    for (qsizetype i = 0; i < amountsShown(showCost).size(); ++i) {
        auto* heading = new AppTableHeading(QString(), Qt::AlignRight);
        cells_ << heading;
        amounts << heading;
    }
    auto* net = new AppTableHeading(QString(), Qt::AlignRight);
    auto* gross = new AppTableHeading(QString(), Qt::AlignRight);
    cells_ << net << gross;
    layOutOrderItemGrid(row, title, amounts, net, gross, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The band's own 12 px inside match the rows' 12 px from the sides.
    layout->addWidget(new AppTableBand(cells));
    retranslateOnLanguageChange(this, [this] { retranslate(); });
    retranslate();
}

QStringList OrderItemsTableHeader::headings() const
{
    QStringList labels;
    for (const AppTableHeading* cell : cells_) {
        labels << cell->label();
    }
    return labels;
}

void OrderItemsTableHeader::retranslate()
{
    const AppLocalizations& texts = AppLocalizations::of(this);
    const QList<OrderItemAmount> amounts = amountsShown(showCost_);
    cells_[0]->setLabel(texts.orderItemTitle());
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        cells_[i + 1]->setLabel(amountLabel(texts, amounts[i], basis_));
    }
    // Net and gross are counted from the end because the number of amounts varies: with cost there
    // are six cells and these are 4 and 5, without it they are 3 and 4.
    cells_[cells_.size() - 2]->setLabel(texts.orderItemNet());
    cells_.last()->setLabel(texts.orderItemGross());
}

// Puts the sums on the rows' grid, with the label in the title's place. cells_ leaves that label
// out, so its index 0 is the first amount, unlike in the header.
OrderItemsTableFooter::OrderItemsTableFooter(const OrderTotals& totals, qint64 vatBasisPoints, bool showCost,
    AmountBasis basis, QWidget* parent)
    : QWidget(parent), vat_(vatBasisPoints), showCost_(showCost), basis_(basis)
{
    setObjectName(QStringLiteral("orderItemsTableFooter"));
    auto* cells = new QWidget;
    auto* row = new QHBoxLayout(cells);
    label_ = new AppLabel(AppLocalizations::of(this).orderItemSum(), appFont(14, 600), &AppPalette::text);
    QList<QWidget*> amounts;
    for (qsizetype i = 0; i < amountsShown(showCost).size(); ++i) {
        FittedLabel* cell = figureCell(600);
        cells_ << cell;
        amounts << cell;
    }
    FittedLabel* net = figureCell(600);
    FittedLabel* gross = figureCell(600);
    cells_ << net << gross;
    for (FittedLabel* cell : std::as_const(cells_)) {
        cell->setObjectName(QStringLiteral("orderItemsSum"));
    }
    layOutOrderItemGrid(row, label_, amounts, net, gross, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppTableBand(cells));
    setTotals(totals);
}

// Lists the values in the order of cells_: work, part, cost if there is one, net, gross. With
// cost, five values fill five cells; without it, four fill four. The cost sum must be there
// exactly when its column is, or net and gross shift by one; the double bound keeps the loop
// inside both lists.
void OrderItemsTableFooter::setTotals(const OrderTotals& totals)
{
    const OrderItemsSums sums = orderItemsSums(totals, vat_, showCost_, basis_);
    QList<qint64> values{sums.work, sums.part};
    if (sums.cost) {
        values << *sums.cost;
    }
    values << sums.net << sums.gross;
    for (qsizetype i = 0; i < values.size() && i < cells_.size(); ++i) {
        cells_[i]->setText(formatMoneyGrouped(values[i]));
    }
}

QStringList OrderItemsTableFooter::figures() const
{
    QStringList shown;
    for (const FittedLabel* cell : cells_) {
        shown << cell->text();
    }
    return shown;
}

void OrderItemsTableFooter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        label_->setText(AppLocalizations::of(this).orderItemSum());
    }
    QWidget::changeEvent(event);
}
