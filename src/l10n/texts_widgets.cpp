#include "l10n/texts_widgets.h"

WidgetTexts::WidgetTexts() = default;

