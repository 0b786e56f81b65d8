#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The clients list; its screen is not built yet.
class ClientsPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ClientsPage(PageContext context, QWidget* parent = nullptr);
};
