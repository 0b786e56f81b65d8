#include "l10n/texts_reports.h"

ReportTexts::ReportTexts() = default;
