#pragma once

#include "app/page_context.h"
#include "features/service_packages/domain/service_package.h"

#include <QFuture>

#include <optional>

class QWidget;

// Adds a package (none given) or edits or deletes one. True after a save or a delete; false
// when closed without either.
[[nodiscard]] QFuture<bool> showServicePackageFormDialog(
    QWidget* place, PageContext context, std::optional<ServicePackage> servicePackage = std::nullopt);
