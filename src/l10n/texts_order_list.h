#pragma once

#include "l10n/text_area.h"

// Texts of the orders page.
class OrderListTexts : public virtual TextArea {
public:

protected:
    OrderListTexts();
    ~OrderListTexts() = default;
    OrderListTexts(const OrderListTexts&) = default;
};
