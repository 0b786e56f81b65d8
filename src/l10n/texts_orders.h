#pragma once

#include "l10n/text_area.h"

// Texts of orders, the order document, the dashboard and the reports.
class OrderTexts : public virtual TextArea {
public:

protected:
    OrderTexts();
    ~OrderTexts() = default;
    OrderTexts(const OrderTexts&) = default;
};
