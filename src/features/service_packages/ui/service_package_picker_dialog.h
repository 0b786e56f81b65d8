#pragma once

#include "app/page_context.h"
#include "features/service_packages/domain/service_package.h"

#include <QFuture>

#include <optional>

class QWidget;

// Chooses a package with "Dodaj", as the list loaded it; packages may be added and edited on
// the way. None when closed without a choice.
[[nodiscard]] QFuture<std::optional<ServicePackage>> showServicePackagePicker(QWidget* place, PageContext context);
