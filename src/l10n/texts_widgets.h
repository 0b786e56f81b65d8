#pragma once

#include "l10n/text_area.h"

// Texts of the shared widgets: panels, dialogs, lists, fields.
class WidgetTexts : public virtual TextArea {
public:

protected:
    WidgetTexts();
    ~WidgetTexts() = default;
    WidgetTexts(const WidgetTexts&) = default;
};
