#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The earnings reports; its screen is not built yet.
class ReportsPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ReportsPage(PageContext context, QWidget* parent = nullptr);
};
