#pragma once

#include <QWidget>

class Container;

// The documents tab's body: the document language and the agreement printed under the order.
[[nodiscard]] QWidget* makeDocumentsTab(Container& container, QWidget* parent = nullptr);
