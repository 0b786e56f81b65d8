#include "l10n/texts_order_list.h"

OrderListTexts::OrderListTexts() = default;
