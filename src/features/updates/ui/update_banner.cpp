#include "features/updates/ui/update_banner.h"

UpdateBanner::UpdateBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateBanner"));
    hide();
}
