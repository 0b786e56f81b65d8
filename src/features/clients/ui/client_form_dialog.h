#pragma once

#include "app/page_context.h"
#include "core/form_save_mode.h"
#include "features/clients/domain/client_form_result.h"

#include <QFuture>

#include <optional>

class QWidget;

// Adds a client (none given) or edits, deletes and inspects a stored one, over the place's window.
[[nodiscard]] QFuture<std::optional<ClientFormResult>> showClientFormDialog(QWidget* place, PageContext context,
    std::optional<Client> client = std::nullopt, FormSaveMode mode = FormSaveMode::persist);
