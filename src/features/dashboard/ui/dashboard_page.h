#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The dashboard; its screen is not built yet.
class DashboardPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DashboardPage(PageContext context, QWidget* parent = nullptr);
};
