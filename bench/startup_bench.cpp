// Start-up as a user sees it, with a ready workspace: from the spawn of the process to the
// first frame of the window, and to the dashboard's figures (the orders overview through the
// stores, on the connection that start-up keeps). Driven by bench/startup.sh:
//   zelbrin_startup_bench prepare <support folder>
//   zelbrin_startup_bench measure <support folder> <spawn time, ns since the epoch>
#include "app/theme/app_fonts.h"
#include "app/zelbrin_one_app.h"
#include "app_startup.h"
#include "backends/local/database_key.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "backends/local/secure_database_key_store.h"
#include "core/async.h"
#include "core/container.h"
#include "core/crypto_library.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/profile/domain/workspace_profile.h"
#include "workspace_generator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <QCoroFuture>
#include <QCoroTask>

#include <chrono>
#include <cstdio>

namespace {

// The key the storage benchmark gives its generated workspace.
const QString storageBenchKey =
    QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// Uses the system clock because the spawn time comes from another process as nanoseconds since the
// epoch. A steady clock has no epoch to share with it.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds to milliseconds: a difference of 2,500,000 gives 2.5.
double msSince(qint64 startNs)
{
    return static_cast<double>(nowNs() - startNs) / 1e6;
}

// Creates a real workspace first, for its folder and its key, then puts a filled database in place
// of the empty one. The folder is taken by value because the coroutine goes on after its caller
// has returned.
QCoro::Task<> prepare(QString folder)
{
    auto keys = std::make_shared<SecureDatabaseKeyStore>();
    LocalWorkspaces workspaces(folder, keys, BackupKdfParameters{19456, 2});
    WorkspaceProfile profile;
    profile.userName = QStringLiteral("Jan");
    profile.companyName = QStringLiteral("Warsztat");
    profile.companyAddress = QStringLiteral("Warszawa");
    QFuture<void> creating = workspaces.createWorkspace(profile);
    co_await creating;
    QFuture<std::optional<QString>> reading = keys->read();
    // Read after the workspace has been created, since the replacement database must end up under
    // the key the store holds.
    const std::optional<QString> key = co_await reading;
    // The workspace's folder name is not known here, so the first entry under "workspaces" is
    // taken. This picks the new workspace for certain only if the support folder held none before.
    const QString database = QDir(folder).filePath(
        QStringLiteral("workspaces/") + QDir(QDir(folder).filePath(QStringLiteral("workspaces"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)[0]
        + QStringLiteral("/data.sqlite"));
    // QFile::copy() does not overwrite, so the database just created has to go first.
    QFile::remove(database);
    // ZELBRIN_BENCH_WORKSPACE names the storage benchmark's kept workspace: a copy of it,
    // re-keyed to the keyring's key, stands in for the generated one.
    const QString kept = qEnvironmentVariable("ZELBRIN_BENCH_WORKSPACE");
    if (!kept.isEmpty()) {
        if (!QFile::copy(kept, database)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(kept));
            QCoreApplication::exit(1);
            co_return;
        }
        // Changes the key of the copy only; the kept file stays usable with its own key.
        QFuture<void> rekeying = rekeyDatabase(storageBenchKey, *key, database);
        co_await rekeying;
        std::printf("prepared a copy of %s\n", qPrintable(kept));
        QCoreApplication::exit(0);
        co_return;
    }
    // A shop's few years.
    const GeneratedWorkspace made =
        generateWorkspace(database, *key, WorkspaceSize{2000, 2000, 10000, 3}, QDateTime::currentDateTime());
    std::printf("prepared %lld orders\n", static_cast<long long>(made.orders));
    QCoreApplication::exit(0);
}

// The same steps as the program's start-up, timed.
QCoro::Task<> measure(QString folder, qint64 spawnedNs, QWidget* window)
{
    // Done before any widget of the program is built, so that their text can use these fonts from
    // the start.
    registerAppFonts();
    auto workspaces = std::make_shared<LocalWorkspaces>(folder, std::make_shared<SecureDatabaseKeyStore>(),
                                                        BackupKdfParameters{19456, 2});
    // Times the inspection on its own, including the wait until the event loop resumes the
    // coroutine.
    const qint64 inspectStart = nowNs();
    QFuture<StartupState> inspection = workspaces->inspect();
    const StartupState state = co_await inspection;
    const double inspectMs = msSince(inspectStart);
    QFuture<std::shared_ptr<LocalPreferences>> loading = LocalPreferences::load(folder);
    auto preferences = co_await loading;
    const AppVersion version{QStringLiteral("1.0.0"), 1};

    // Both live as long as the process, as in the program.
    auto* container = new Container;
    // Takes the place of what the program builds at start-up. The update address points at this
    // machine, so no outside server takes part in the timing.
    auto* objects = new StartupObjects{
        workspaces, preferences, version,
        std::make_shared<RemoteAppUpdates>(version, QUrl(QStringLiteral("http://127.0.0.1:9/"))),
        std::make_shared<QtFileDialogs>([window] { return window; })};
    // The providers have to be bound before the root widget is built, because it is given the
    // container.
    bindStartupProviders(*container, *objects);
    // The window is the parent, so it deletes this widget when it is destroyed.
    auto* root = new ZelbrinOneApp(*container, state, window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root);

    // Goes back to the event loop once before taking the first time, so the figure is not read
    // straight after building the widgets. The overview is requested only after that, which keeps
    // its cost out of first_frame_ms.
    QTimer::singleShot(0, window, [spawnedNs, inspectMs, workspaces] {
        const double firstFrameMs = msSince(spawnedNs);
        auto orders = std::make_shared<LocalOrdersRepository>(workspaces->databaseFunction());
        QFuture<OrdersOverview> figures = orders->overview(QDateTime::currentDateTime());
        // The callback holds the repository, which keeps it alive until the answer arrives.
        whenFinished<OrdersOverview>(QCoreApplication::instance(), figures,
                                     [spawnedNs, inspectMs, firstFrameMs, orders](QFuture<OrdersOverview> done) {
                                         // A future that failed or was cancelled holds no result.
                                         // Counting the results detects that without calling
                                         // result(), which would throw the stored exception.
                                         const bool ok = done.resultCount() > 0;
                                         // Two figures count from the spawn and one does not: with
                                         // a first frame at 300 ms and the answer 40 ms later,
                                         // figures_ms is 340. inspect_ms is the length of that
                                         // step alone.
                                         std::printf("inspect_ms=%.1f first_frame_ms=%.1f figures_ms=%.1f%s\n",
                                                     inspectMs, firstFrameMs, msSince(spawnedNs),
                                                     ok ? "" : " (failed)");
                                         // Output to a pipe is buffered, so the line is pushed out
                                         // before shutdown begins.
                                         std::fflush(stdout);
                                         QCoreApplication::exit(ok ? 0 : 1);
                                     });
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is the first argument, so a mode and a folder make three; measure
    // also needs the spawn time and so asks for four.
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("prepare")) {
        prepareCryptoLibrary();
        // Started from inside the event loop, because prepare() ends with
        // QCoreApplication::exit(), which does nothing before exec() is running.
        QTimer::singleShot(0, [folder = arguments[2]] { prepare(folder); });
        return QApplication::exec();
    }
    if (arguments.size() >= 4 && arguments[1] == QStringLiteral("measure")) {
        prepareCryptoLibrary();
        // Lives on the stack until exec() returns, so the pointer given to measure() stays valid
        // for as long as the loop runs.
        QWidget window;
        window.resize(1280, 800);
        window.show();
        // Runs up to its first suspension here; exec() below then resumes it. The exit call sits
        // in a later callback, so it cannot come before the loop has started.
        measure(arguments[2], arguments[3].toLongLong(), &window);
        const int result = QApplication::exec();
        return result;
    }
    std::fprintf(stderr, "usage: zelbrin_startup_bench prepare|measure <support folder> [spawn ns]\n");
    // Wrong usage returns 2, which a script can tell from the 1 of a failed copy or a failed
    // overview.
    return 2;
}
