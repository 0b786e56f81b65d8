#include "l10n/texts_setup.h"

SetupTexts::SetupTexts() = default;
