#include "main.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

void startApplication(HostLink host)
{
    auto* root = new QWidget(host.window);
    root->setObjectName(QStringLiteral("zelbrinRoot"));
    if (host.window->layout() == nullptr) {
        auto* layout = new QVBoxLayout(host.window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host.window->layout()->addWidget(root);
    // The first frame is ready once the event loop has laid out the root.
    QTimer::singleShot(0, host.window, [ready = std::move(host.firstFrameReady)] {
        if (ready) {
            ready();
        }
    });
}
