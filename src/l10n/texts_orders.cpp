#include "l10n/texts_orders.h"

OrderTexts::OrderTexts() = default;

