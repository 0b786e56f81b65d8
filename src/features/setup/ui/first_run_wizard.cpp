#include "features/setup/ui/first_run_wizard.h"

FirstRunWizard::FirstRunWizard(PageContext /*context*/, QWidget* parent) : PlaceholderPage({}, parent)
{
    setObjectName(QStringLiteral("firstRunWizard"));
}
