/*
 * Keeps one order line as editable texts beside the item they stand for. The constructor fills the
 * texts from a stored item, edit changes one text and mirrors it into its net or gross partner,
 * and both end in refreshItem, which rebuilds the item that toItem returns. The save checks read
 * the texts themselves, because the item may already hold a fallback number for a bad amount.
 */
#include "features/orders/domain/order_item_fields.h"

#include "core/money.h"
#include "core/uuid7.h"

namespace {

struct Pair {
    OrderItemAmount amount;
    OrderItemText net;
    OrderItemText gross;
};

// The title has no partner and gives none, so edit stores it without touching an amount.
std::optional<Pair> pairOf(OrderItemText which)
{
    switch (which) {
    case OrderItemText::workNet:
    case OrderItemText::workGross:
        return Pair{OrderItemAmount::work, OrderItemText::workNet, OrderItemText::workGross};
    case OrderItemText::partNet:
    case OrderItemText::partGross:
        return Pair{OrderItemAmount::part, OrderItemText::partNet, OrderItemText::partGross};
    case OrderItemText::costNet:
    case OrderItemText::costGross:
        return Pair{OrderItemAmount::cost, OrderItemText::costNet, OrderItemText::costGross};
    case OrderItemText::title:
        break;
    }
    return std::nullopt;
}

} // namespace

OrderItemText amountText(OrderItemAmount amount, AmountBasis basis)
{
    const bool net = basis == AmountBasis::net;
    switch (amount) {
    case OrderItemAmount::work:
        return net ? OrderItemText::workNet : OrderItemText::workGross;
    case OrderItemAmount::part:
        return net ? OrderItemText::partNet : OrderItemText::partGross;
    case OrderItemAmount::cost:
        return net ? OrderItemText::costNet : OrderItemText::costGross;
    }
    return OrderItemText::workGross;
}

QString orderAmountText(qint64 amount)
{
    return amount == 0 ? QString() : formatMoney(amount);
}

OrderItemFields::OrderItemFields(qint64 vatBasisPoints, const std::optional<OrderItem>& item)
    : id_(item ? item->id : newUuid7()), vat_(vatBasisPoints)
{
    if (item) {
        storedCost_ = item->partCostGross;
        texts_[index(OrderItemText::title)] = item->title;
        const auto setPair = [this](OrderItemText net, OrderItemText gross, qint64 amount) {
            texts_[index(gross)] = orderAmountText(amount);
            texts_[index(net)] = orderAmountText(netFromGross(amount, vat_));
        };
        setPair(OrderItemText::workNet, OrderItemText::workGross, item->workGross);
        setPair(OrderItemText::partNet, OrderItemText::partGross, item->partGross);
        setPair(OrderItemText::costNet, OrderItemText::costGross, item->partCostGross);
        // The order must match OrderItemAmount, whose values serve as positions here. It has to be
        // set before refreshItem, which would otherwise take the amounts from the texts.
        untouched_ = {item->workGross, item->partGross, item->partCostGross};
    }
    refreshItem();
}

std::optional<OrderItemText> OrderItemFields::edit(OrderItemText which, const QString& text)
{
    texts_[index(which)] = text;
    std::optional<OrderItemText> partner;
    if (const std::optional<Pair> pair = pairOf(which)) {
        // Cleared before parsing, so even text that does not parse ends the hold of the stored
        // value.
        untouched_[index(pair->amount)].reset();
        // When parsing fails the partner keeps its earlier text and none is returned.
        if (const std::optional<qint64> value = parseMoney(text)) {
            const bool typedGross = which == pair->gross;
            partner = typedGross ? pair->net : pair->gross;
            texts_[index(*partner)] =
                orderAmountText(typedGross ? netFromGross(*value, vat_) : grossFromNet(*value, vat_));
        }
    }
    refreshItem();
    return partner;
}

void OrderItemFields::refreshItem()
{
    item_.id = id_;
    item_.title = text(OrderItemText::title).trimmed();
    // Takes the stored number first, then the gross text, then the fallback. With a stored cost of
    // 4000, an unreadable gross cost still gives 4000, while unreadable work gives 0.
    const auto gross = [this](OrderItemAmount amount, qint64 unparsed) {
        if (const std::optional<qint64> stored = untouched_[index(amount)]) {
            return *stored;
        }
        return parseMoney(text(amountText(amount, AmountBasis::gross))).value_or(unparsed);
    };
    item_.workGross = gross(OrderItemAmount::work, 0);
    item_.partGross = gross(OrderItemAmount::part, 0);
    item_.partCostGross = gross(OrderItemAmount::cost, storedCost_);
}

bool OrderItemFields::isBlank() const
{
    // Zero amounts are loaded as empty texts, so a stored line with no title and only zeros is
    // blank too.
    for (const QString& text : texts_) {
        if (!text.trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

std::optional<FieldError> OrderItemFields::titleError() const
{
    if (isBlank()) {
        return std::nullopt;
    }
    return validateRequired(text(OrderItemText::title), orderItemTitleMaxLength);
}

bool OrderItemFields::amountInvalid(OrderItemAmount amount, AmountBasis basis) const
{
    if (untouched_[index(amount)]) {
        return false;
    }
    // Both are needed in net basis: an unreadable net text leaves the old gross text in place,
    // which may still parse.
    return !parseMoney(text(amountText(amount, basis))) || !parseMoney(text(amountText(amount, AmountBasis::gross)));
}
