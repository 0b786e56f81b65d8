/*
 * Defines the protected default constructor of AdminTexts and registers no texts.
 */
#include "l10n/texts_admin.h"

AdminTexts::AdminTexts() = default;

