#pragma once

#include "core/validation.h"
#include "features/orders/domain/order.h"
#include "features/settings/domain/workspace_settings.h"

#include <array>
#include <optional>

enum class OrderItemText { title, workNet, workGross, partNet, partGross, costNet, costGross };

// The three amounts of a line, each typed net or gross.
enum class OrderItemAmount { work, part, cost };

[[nodiscard]] OrderItemText amountText(OrderItemAmount amount, AmountBasis basis);

inline constexpr qsizetype orderItemTitleMaxLength = 200;

// The text of an amount for an input: empty for zero.
[[nodiscard]] QString orderAmountText(qint64 amount);

// One item line as the editor holds it: its id, seven texts and the cost it was stored with.
// Only the gross texts are read back; a user edit of one side of an amount sets its partner.
// An amount the user has not edited keeps its stored value exactly, even one that typing
// could not give (above the largest amount, or below zero), so reading an order and saving
// it again never changes it.
class OrderItemFields final {
public:
    explicit OrderItemFields(qint64 vatBasisPoints, const std::optional<OrderItem>& item = std::nullopt);

    [[nodiscard]] const QString& id() const { return id_; }
    [[nodiscard]] qint64 storedCost() const { return storedCost_; }
    [[nodiscard]] qint64 vatBasisPoints() const { return vat_; }
    [[nodiscard]] const QString& text(OrderItemText which) const { return texts_[index(which)]; }

    // A text typed by the user: an amount side mirrors into its partner when it parses.
    // Gives the partner that was set, if any.
    std::optional<OrderItemText> edit(OrderItemText which, const QString& text);

    // The stored line; an edited amount that does not parse counts as 0, a cost as the stored cost.
    [[nodiscard]] const OrderItem& toItem() const { return item_; }
    [[nodiscard]] bool isBlank() const;

    // Checks of a save. The title is checked only on a line that is not blank.
    [[nodiscard]] std::optional<FieldError> titleError() const;
    // An edited amount is refused when its shown text or its gross text does not parse (a net
    // amount whose gross is above the largest amount too).
    [[nodiscard]] bool amountInvalid(OrderItemAmount amount, AmountBasis basis) const;

private:
    static constexpr std::size_t index(OrderItemText which) { return static_cast<std::size_t>(which); }
    static constexpr std::size_t index(OrderItemAmount amount) { return static_cast<std::size_t>(amount); }
    void refreshItem();

    QString id_;
    qint64 vat_;
    qint64 storedCost_ = 0;
    std::array<QString, 7> texts_;
    // The stored gross of each amount until the user edits either of its texts.
    std::array<std::optional<qint64>, 3> untouched_;
    OrderItem item_;
};
