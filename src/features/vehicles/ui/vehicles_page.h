#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The vehicles list; its screen is not built yet.
class VehiclesPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VehiclesPage(PageContext context, QWidget* parent = nullptr);
};
