#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

// A shown, active top-level window to put widgets and dialogs in.
inline std::unique_ptr<QWidget> shownWindow(QSize size = {800, 600})
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    window->show();
    QApplication::setActiveWindow(window.get());
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
    return window;
}

// The visible child of that name: closed dialogs linger hidden until their deferred deletion.
template <class T>
T* shownChild(QWidget* parent, const QString& name = {})
{
    for (T* child : parent->findChildren<T*>(name)) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}
