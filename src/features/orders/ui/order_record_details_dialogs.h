#pragma once

#include "app/page_context.h"
#include "features/clients/domain/client.h"
#include "features/vehicles/domain/vehicle.h"

#include <QFuture>

class QWidget;

// Read-only details of the record given; a stored one (isNew false) also lists its linked
// records, each of which opens its own details on top. Completes when the dialog closes.
QFuture<void> showClientDetailsDialog(QWidget* place, PageContext context, const Client& client, bool isNew);
QFuture<void> showVehicleDetailsDialog(QWidget* place, PageContext context, const Vehicle& vehicle, bool isNew);
