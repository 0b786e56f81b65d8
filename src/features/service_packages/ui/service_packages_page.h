#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The price list of service packages; its screen is not built yet.
class ServicePackagesPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ServicePackagesPage(PageContext context, QWidget* parent = nullptr);
};
