#pragma once

#include <functional>

class QWidget;

// Calls `retranslate` each time the widget receives QEvent::LanguageChange, for as long as the
// widget lives. The widget still sets its first texts itself, where its constructor is ready.
void retranslateOnLanguageChange(QWidget* widget, std::function<void()> retranslate);
