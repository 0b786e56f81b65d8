#include "main.h"

#include "app/logo.h"
#include "app/theme/app_fonts.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "features/tour/ui/tour_host.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "backends/local/secure_database_key_store.h"
#include "core/async.h"
#include "core/crypto_library.h"
#include "core/container.h"
#include "core/widgets/qt_file_dialogs.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <QCoroFuture>
#include <QCoroTask>

#include <stdexcept>

namespace {

// The one container of the process and what it holds; it outlives the screens, which are
// removed first when the window goes.
class StartupScope final : public QObject {
public:
    using QObject::QObject;
    ~StartupScope() override { delete root.data(); }

    Container container;
    StartupObjects objects;
    QPointer<QWidget> root;
};

QCoro::Task<> runStartup(HostLink host)
{
    QPointer<QWidget> window = host.window;
    try {
        registerAppFonts();
        // Every window of the program, the failure box included, and the task switcher show it.
        QApplication::setWindowIcon(appWindowIcon());

        const QString folder = applicationSupportFolder(platformDataRoot());
        if (folder.isEmpty()) {
            throw std::runtime_error("no application-support folder");
        }
        auto workspaces = std::make_shared<LocalWorkspaces>(folder, std::make_shared<SecureDatabaseKeyStore>(),
                                                            BackupKdfParameters{19456, 2});
        // Awaited futures are named locals: a temporary inside co_await can be destroyed twice
        // with this compiler.
        QFuture<StartupState> inspection = workspaces->inspect();
        const StartupState state = co_await inspection;

        QFuture<std::shared_ptr<LocalPreferences>> loading = LocalPreferences::load(folder);
        auto preferences = co_await loading;
        const AppVersion version = appVersionFrom(host.versionText, host.buildNumberText);
        auto updates = std::make_shared<RemoteAppUpdates>(version, latestUrlFor());

        if (window == nullptr) {
            co_return;
        }
        auto* scope = new StartupScope(window);
        scope->objects = StartupObjects{workspaces, preferences, version, updates,
                                        std::make_shared<QtFileDialogs>([window] { return window.data(); })};
        bindStartupProviders(scope->container, scope->objects);
        bindTourStart(scope->container);

        auto* root = new ZelbrinOneApp(scope->container, state, window);
        scope->root = root;
        if (window->layout() == nullptr) {
            auto* layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        window->layout()->addWidget(root);
        window->setWindowTitle(root->windowTitle());
        // The first frame is ready once the event loop has laid out the root.
        QTimer::singleShot(0, window, [ready = std::move(host.firstFrameReady)] {
            if (ready) {
                ready();
            }
        });
    } catch (...) {
        // Without this the process would go on with no window at all.
        reportUnexpected(std::current_exception(), "startApplication");
        const AppLocalizations& texts = resolveAppLocalizations(std::nullopt);
        QMessageBox::critical(nullptr, QStringLiteral("Zelbrin One"), texts.startupCrashed());
        // Queued: a failure before the host's event loop runs would make a direct exit() a no-op
        // and leave the process running with its hidden window.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

}  // namespace

void startApplication(HostLink host)
{
    prepareCryptoLibrary();
    runStartup(std::move(host));
}
