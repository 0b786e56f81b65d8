#include "l10n/texts_printing.h"

PrintTexts::PrintTexts() = default;
