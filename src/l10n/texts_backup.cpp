#include "l10n/texts_backup.h"

BackupTexts::BackupTexts() = default;
