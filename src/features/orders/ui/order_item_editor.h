#pragma once

#include "features/orders/domain/order_editor_controller.h"
#include "features/orders/domain/order_item_fields.h"
#include "features/orders/domain/order_totals.h"
#include "features/settings/domain/workspace_settings.h"

#include <QHash>
#include <QWidget>

class AppLabel;
class AppTableHeading;
class AppTextField;
class Container;
class FittedLabel;
class QHBoxLayout;
class QLabel;
class QToolButton;
class SuggestionTextField;

// How the editor shows its lines; the same for every line.
struct OrderItemLook {
    bool enabled = true;
    bool locked = false;
    bool asTable = true;
    bool showCost = false;
    AmountBasis basis = AmountBasis::gross;

    friend bool operator==(const OrderItemLook&, const OrderItemLook&) = default;
};

// The width of an amount column: its input shows the largest amount it accepts whole.
[[nodiscard]] int orderItemAmountWidth();

// The one column grid of the item table's header, rows and sum band: the title (4 shares),
// each amount (8 apart, 1 share, at least orderItemAmountWidth), the net and gross cells (96)
// and the action cell (44).
// Cells stand at the top; the fixed cells are at least lineHeight tall, their content centred.
void layOutOrderItemGrid(QHBoxLayout* row, QWidget* title, const QList<QWidget*>& amounts, QWidget* net,
    QWidget* gross, QWidget* action, int lineHeight = 0);

// A read-only labelled value: "—" when empty.
class OrderLockedField final : public QWidget {
    Q_OBJECT
public:
    OrderLockedField(const QString& label, const QString& text, Qt::Alignment textAlign = Qt::AlignLeft,
        bool figures = false, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setText(const QString& text);
    [[nodiscard]] QString shownText() const;

private:
    AppLabel* label_;
    QLabel* value_;
};

// One item line as a table row or a card. Only user edits reach the model; filling an
// input from the model neither mirrors nor marks the editor.
class OrderItemEditor final : public QWidget {
    Q_OBJECT
public:
    OrderItemEditor(Container& container, OrderEditorController& editor, OrderItemFields& fields,
        const OrderItemLook& look, QWidget* parent = nullptr);

    [[nodiscard]] OrderItemFields& fields() const { return fields_; }
    [[nodiscard]] const OrderItemLook& look() const { return look_; }
    // Rebuilds the inputs only when more than the enabled state changed.
    void setLook(const OrderItemLook& look);
    // The row's net and gross cells (table) or its gross line (card).
    void refreshFigures();
    // The errors of the last save that validated, on the shown inputs.
    void showErrors(const OrderItemErrors& errors);

    [[nodiscard]] SuggestionTextField* titleInput() const { return title_; }
    [[nodiscard]] AppTextField* amountInput(OrderItemAmount amount) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void applyEnabled();
    [[nodiscard]] QString columnText(OrderItemAmount amount) const;
    [[nodiscard]] AppTextField* moneyField(OrderItemAmount amount, bool labelled);
    [[nodiscard]] QWidget* lockedValue(OrderItemText which, bool figures, Qt::Alignment align, const QString& label);
    void edited(OrderItemText which, const QString& text);
    [[nodiscard]] QList<OrderItemAmount> shownAmounts() const;

    Container& container_;
    OrderEditorController& editor_;
    OrderItemFields& fields_;
    OrderItemLook look_;
    SuggestionTextField* title_ = nullptr;
    QHash<int, AppTextField*> amounts_;
    QToolButton* remove_ = nullptr;
    FittedLabel* net_ = nullptr;
    FittedLabel* gross_ = nullptr;
    AppLabel* cardGross_ = nullptr;
};

// The heading band of the item table.
class OrderItemsTableHeader final : public QWidget {
    Q_OBJECT
public:
    OrderItemsTableHeader(bool showCost, AmountBasis basis, QWidget* parent = nullptr);

    [[nodiscard]] QStringList headings() const;

private:
    void retranslate();

    bool showCost_;
    AmountBasis basis_;
    QList<AppTableHeading*> cells_;
};

// The sum band: column sums before discounts, in the typing basis.
class OrderItemsTableFooter final : public QWidget {
    Q_OBJECT
public:
    OrderItemsTableFooter(const OrderTotals& totals, qint64 vatBasisPoints, bool showCost, AmountBasis basis,
        QWidget* parent = nullptr);

    void setTotals(const OrderTotals& totals);
    [[nodiscard]] QStringList figures() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    qint64 vat_;
    bool showCost_;
    AmountBasis basis_;
    AppLabel* label_;
    QList<FittedLabel*> cells_;  // work, part, [cost], net, gross
};
