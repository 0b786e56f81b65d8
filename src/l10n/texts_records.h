#pragma once

#include "l10n/text_area.h"

// Texts of the client, vehicle and service-package screens.
class RecordTexts : public virtual TextArea {
public:
    // "{n} usługa", "{n} usługi", "{n} usług" by the plural rule of the language.
    [[nodiscard]] QString servicePackageItemCount(qint64 count) const;

protected:
    RecordTexts();
    ~RecordTexts() = default;
    RecordTexts(const RecordTexts&) = default;
};
