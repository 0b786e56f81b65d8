#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The first-run wizard, outside the shell; its screen is not built yet.
class FirstRunWizard final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FirstRunWizard(PageContext context, QWidget* parent = nullptr);
};
