#include "main.h"

#include "app/logo.h"
#include "app/theme/app_fonts.h"
#include "app/theme/app_theme.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "single_instance.h"
#include "features/setup/ui/startup_opening_page.h"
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

void bringToFront(QWidget* window)
{
    if (!window->isVisible()) {
        return;  // not shown yet: it comes up in front anyway
    }
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

// The host ends the program: not every host runs Qt's event loop, whose exit() would then do
// nothing and leave the process running with its hidden window.
void quitSoon(const HostLink& host, int code)
{
    // Queued: before the host's event loop runs, a direct exit() would be a no-op.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [quit = host.quit, code] {
            if (quit) {
                quit(code);
            } else {
                QCoreApplication::exit(code);
            }
        },
        Qt::QueuedConnection);
}

QCoro::Task<> runStartup(HostLink host, std::shared_ptr<DatabaseKeyStore> keyStore)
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
        if (window == nullptr) {
            co_return;
        }
        // Two programs on one folder would write the same workspace: the later one hands over.
        auto* instance = new SingleInstance(folder, window);
        const SingleInstance::Claim claim = instance->claim();
        if (claim != SingleInstance::Claim::first) {
            if (claim == SingleInstance::Claim::otherUnreachable) {
                QMessageBox::information(nullptr, QStringLiteral("Zelbrin One"),
                                         resolveAppLocalizations(std::nullopt).startupAlreadyOpen());
            }
            quitSoon(host, 0);
            co_return;
        }
        QObject::connect(instance, &SingleInstance::activationRequested, window, [window] { bringToFront(window); });

        QFuture<std::shared_ptr<LocalPreferences>> loading = LocalPreferences::load(folder);
        auto preferences = co_await loading;
        if (window == nullptr) {
            co_return;
        }
        applyAppTheme(preferences->appearance().theme);
        if (window->layout() == nullptr) {
            auto* layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        applyAppLocalizations(resolveAppLocalizations(preferences->languageCode()));
        // Reading the key may wait for the desktop's keyring to be unlocked: the window shows
        // meanwhile and says so.
        QPointer<QWidget> opening = new StartupOpeningPage(window);
        window->layout()->addWidget(opening);
        window->setWindowTitle(QStringLiteral("Zelbrin One"));
        // The window appears now, before the key is asked for.
        QTimer::singleShot(0, window, [ready = std::move(host.firstFrameReady)] {
            if (ready) {
                ready();
            }
        });

        auto workspaces = std::make_shared<LocalWorkspaces>(folder, std::move(keyStore), BackupKdfParameters{19456, 2});
        // Awaited futures are named locals: a temporary inside co_await can be destroyed twice
        // with this compiler.
        QFuture<StartupState> inspection = workspaces->inspect();
        const StartupState state = co_await inspection;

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
        window->layout()->addWidget(root);
        delete opening.data();
        window->setWindowTitle(root->windowTitle());
    } catch (...) {
        // Without this the process would go on with no window at all.
        reportUnexpected(std::current_exception(), "startApplication");
        const AppLocalizations& texts = resolveAppLocalizations(std::nullopt);
        QMessageBox::critical(nullptr, QStringLiteral("Zelbrin One"), texts.startupCrashed());
        // Otherwise the process would go on running with its hidden window.
        quitSoon(host, 1);
    }
}

}  // namespace

void startApplication(HostLink host)
{
    startApplicationWith(std::move(host), std::make_shared<SecureDatabaseKeyStore>());
}

void startApplicationWith(HostLink host, std::shared_ptr<DatabaseKeyStore> keyStore)
{
    prepareCryptoLibrary();
    runStartup(std::move(host), std::move(keyStore));
}
