#pragma once

#include "app/page_context.h"
#include "core/form_save_mode.h"
#include "features/clients/domain/client_form_result.h"

#include <QFuture>

#include <optional>

class QWidget;

// Chooses a stored client or adds one through the client form in the given mode. In persist
// mode a client stored through it bumps the change counter once; draft mode never does.
[[nodiscard]] QFuture<std::optional<ClientFormResult>> showClientPicker(
    QWidget* place, PageContext context, FormSaveMode mode = FormSaveMode::persist);

// The picker in persist mode: the chosen or newly stored client, or none.
[[nodiscard]] QFuture<std::optional<Client>> pickClient(QWidget* place, PageContext context);
