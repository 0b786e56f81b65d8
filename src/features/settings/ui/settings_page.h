#pragma once

#include "app/page_context.h"
#include "app/placeholder_page.h"

// The settings; its screen is not built yet.
class SettingsPage final : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SettingsPage(PageContext context, QWidget* parent = nullptr);
};
