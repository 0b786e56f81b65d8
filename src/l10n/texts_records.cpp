#include "l10n/texts_records.h"

RecordTexts::RecordTexts() = default;

ZELBRIN_PLURAL_FORMS(RecordTexts, servicePackageItemCount,
    "{n} usługa|{n} usługi|{n} usług",
    "{n} услуга|{n} услуги|{n} услуг",
    "{n} послуга|{n} послуги|{n} послуг")
QString RecordTexts::servicePackageItemCount(qint64 count) const
{
    return plural(servicePackageItemCountForms, count);
}
