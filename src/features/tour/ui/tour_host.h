#pragma once

#include "app/pass_through.h"

// Stands above the tour's targets; the guided tour itself is not built yet.
class TourHost final : public PassThrough {
    Q_OBJECT
public:
    explicit TourHost(QWidget* child, QWidget* parent = nullptr);
};
