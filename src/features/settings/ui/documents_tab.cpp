#include "features/settings/ui/documents_tab.h"

QWidget* makeDocumentsTab(Container& /*container*/, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("documentsTab"));
    return body;
}
