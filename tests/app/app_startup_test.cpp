/*
 * Checks the start-up helpers and the start sequence itself, from the host's version texts and the
 * data folder to the providers and the failure path. The bindings are tested twice: first that
 * each provider read there is bound, then that the stores behind them work on one database in a
 * temporary folder. The failure path ends the process, so it runs in a child: the parent prepares
 * a data folder that cannot be made and judges the child by its exit code.
 */
#include "app_startup.h"

#include "backends/local/local_preferences.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "backends/local/system_external_links.h"
#include "core/container.h"
#include "core/widgets/qt_file_dialogs.h"
#include "features/backup/domain/backup_file_picker.h"
#include "features/backup/domain/backup_reminder.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/clients/domain/clients_repository.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/orders/domain/orders_repository.h"
#include "features/printing/domain/order_documents.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/settings/domain/workspace_settings.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "features/orders/domain/order_form_preference.h"
#include "features/updates/domain/update_preference.h"
#include "core/uuid7.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "main.h"
#include "support/child_test.h"
#include "support/fake_database_key_store.h"
#include "support/wait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(AppVersionFromHost, ReadsTheBuildNumberOrZero)
{
    // The whole text must be a plain number: a sign, a space, a fraction or a trailing letter
    // gives 0. The last case has 20 digits and exceeds the largest qint64, which has 19.
    const std::pair<const char*, qint64> cases[]{
        {"57", 57}, {"0", 0}, {"", 0}, {"5a", 0}, {"abc", 0}, {"5.7", 0}, {"-3", 0}, {" 57", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& [text, build] : cases) {
        EXPECT_EQ(parseBuildNumber(QString::fromLatin1(text)), build) << text;
    }
    const AppVersion version = appVersionFrom(QStringLiteral(" 1.2.3-beta "), QStringLiteral("57"));
    EXPECT_EQ(version.version, QStringLiteral(" 1.2.3-beta ")) << "the version text is taken as it is";
    EXPECT_EQ(version.build, 57);
}

TEST(ApplicationSupportFolder, IsMadeUnderCompanyAndProductForTheUserAlone)
{
    QTemporaryDir root;
    const QString folder = applicationSupportFolder(root.path());
    EXPECT_EQ(folder, QDir(root.path()).filePath(QStringLiteral("Zelbrin/Zelbrin One")));
    EXPECT_TRUE(QDir(folder).exists());
    // The four flags are tested together, so one of them being set is enough to fail.
    const auto permissions = QFile::permissions(folder);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    EXPECT_EQ(applicationSupportFolder(root.path()), folder) << "a second start finds the same folder";
    // No root gives an empty path, which runStartup turns into the start-up failure.
    EXPECT_TRUE(applicationSupportFolder(QString()).isEmpty());
}

TEST(StartupBindings, ShareOnePreferencesObjectAndAnUnboundOneThrows)
{
    QTemporaryDir folder;
    Container container;
    // The key store may be null here because the test only resolves providers and never creates or
    // opens a workspace.
    StartupObjects objects{std::make_shared<LocalWorkspaces>(folder.path(), nullptr),
                           awaitFuture(LocalPreferences::load(folder.path())), AppVersion{QStringLiteral("0.1.0"), 7},
                           std::make_shared<RemoteAppUpdates>(AppVersion{QStringLiteral("0.1.0"), 7}, latestUrlFor()),
                           std::make_shared<QtFileDialogs>()};
    bindStartupProviders(container, objects);

    // The pointers are compared as whole objects. An interface may lie at an offset within
    // LocalPreferences, so each reference is cast back to that class first; comparing the raw
    // interface addresses could fail for the same object.
    const void* preferences = objects.preferences.get();
    EXPECT_EQ(static_cast<const LocalPreferences*>(&container.read(appearancePreferenceProvider)), preferences);
    EXPECT_EQ(static_cast<const LocalPreferences*>(&container.read(languagePreferenceProvider)), preferences);
    EXPECT_EQ(static_cast<const LocalPreferences*>(&container.read(orderFormPreferenceProvider)), preferences);
    EXPECT_EQ(static_cast<const LocalPreferences*>(&container.read(updatePreferenceProvider)), preferences);
    EXPECT_EQ(static_cast<const LocalPreferences*>(&container.read(backupReminderPreferenceProvider)), preferences);
    EXPECT_NE(dynamic_cast<SystemExternalLinks*>(&container.read(externalLinksProvider)), nullptr);
    // Reading an unbound provider throws, so getting through proves that it is bound, though not
    // to what.
    EXPECT_NO_THROW(static_cast<void>(container.read(backupFilePickerProvider)));
    EXPECT_EQ(&container.read(workspaceSetupProvider), static_cast<WorkspaceSetup*>(objects.workspaces.get()));
    EXPECT_EQ(&container.read(workspaceBackupsProvider), static_cast<WorkspaceBackups*>(objects.workspaces.get()));
    EXPECT_NO_THROW(static_cast<void>(container.read(workspaceProfileRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(workspaceSettingsRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(tourProgressRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(clientsRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(vehiclesRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(clientVehicleLinksRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(servicePackagesRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(ordersRepositoryProvider)));
    EXPECT_NO_THROW(static_cast<void>(container.read(orderDocumentsProvider)));
    EXPECT_EQ(&container.read(appUpdatesProvider), static_cast<AppUpdates*>(objects.updates.get()));

    // Nothing is bound in this container, so the read has to throw and name the provider, which
    // makes a forgotten binding easy to find.
    Container unbound;
    try {
        static_cast<void>(unbound.read(externalLinksProvider));
        // Reached only when the read returned normally.
        ADD_FAILURE() << "an unbound provider must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "not implemented: externalLinksProvider");
    }
}

}  // namespace

namespace {

TEST(StartupBindings, EveryStoreSeesTheOneDatabase)
{
    // Declared first so that it is removed last, after the objects that keep their files in it.
    QTemporaryDir folder;
    // The fake key store keeps the test away from the system's keyring; the backup parameters are
    // the ones runStartup passes.
    auto workspaces = std::make_shared<LocalWorkspaces>(
        folder.path(), std::make_shared<FakeDatabaseKeyStore>(), BackupKdfParameters{19456, 2});
    Container container;
    const AppVersion version{QStringLiteral("0.1.0"), 7};
    bindStartupProviders(container, StartupObjects{workspaces, awaitFuture(LocalPreferences::load(folder.path())),
                                                   version, std::make_shared<RemoteAppUpdates>(version, latestUrlFor()),
                                                   std::make_shared<QtFileDialogs>()});

    WorkspaceProfile profile;
    profile.userName = QStringLiteral("Jan");
    profile.companyName = QStringLiteral("Auto Serwis");
    profile.companyAddress = QStringLiteral("ul. Długa 12");
    // Comes before the other stores are used: they read and write the workspace made here.
    awaitFuture(container.read(workspaceSetupProvider).createWorkspace(profile));

    const Client client = Client::fromInput(newUuid7(), QStringLiteral("Łucja Nowak"), QStringLiteral("600 100 200"));
    VehicleInput input;
    input.id = newUuid7();
    input.brand = QStringLiteral("Opel");
    input.model = QStringLiteral("Astra");
    input.plate = QStringLiteral("wx 12345");
    const Vehicle vehicle = Vehicle::fromInput(input);
    // Client and vehicle are stored before the order that carries them.
    awaitFuture(container.read(clientsRepositoryProvider).create(client));
    awaitFuture(container.read(vehiclesRepositoryProvider).create(vehicle));

    Order order;
    order.id = newUuid7();
    order.createdAt = QDateTime::currentDateTime();
    order.client = client;
    order.vehicle = vehicle;
    // 2300 basis points are 23 percent.
    order.vatBasisPoints = 2300;
    awaitFuture(container.read(ordersRepositoryProvider).create(order, false, false));

    const auto clients = awaitFuture(container.read(clientsRepositoryProvider).listWithOrderCounts(0, QString()));
    ASSERT_EQ(clients.items.size(), 1);
    EXPECT_EQ(clients.items.at(0).orderCount, 1) << "the order written by one store is counted by another";
    // The test never sets a status, so finding the order here also relies on a new order counting
    // as waiting.
    const auto orders = awaitFuture(container.read(ordersRepositoryProvider).list(0, {OrderStatus::waiting}, OrderListOptions{}));
    EXPECT_EQ(orders.total, 1);
    EXPECT_EQ(awaitFuture(container.read(workspaceProfileRepositoryProvider).load()).companyName,
              QStringLiteral("Auto Serwis"));
    // Awaited while the temporary folder still exists, so the database is closed before its files
    // are removed.
    awaitFuture(workspaces->close());
}

}  // namespace

namespace {

// The child: starts the application the way the host does, answers the box like a user and
// ends with the event loop's code, or 2 when no failure box was shown, or 3 when the window
// has not got the program's icon.
TEST(StartupFailureChild, Run)
{
    // In an ordinary run the test must skip, because its end terminates the whole process and
    // would take the remaining tests with it.
    if (childValue("ZELBRIN_CHILD_TEST").isEmpty()) {
        GTEST_SKIP() << "runs only as a child of StartupFailure";
    }
    // Resolved the same way as in runStartup's failure branch, so both sides use the same
    // language.
    const QString expected = resolveAppLocalizations(std::nullopt).startupCrashed();
    bool answered = false;
    // The message box blocks in an event loop of its own, so only something driven by events can
    // answer it. The timer looks for a modal box at each tick and finds none until the box is up.
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answered = box->text() == expected;
            // Accepted whatever its text, so a wrong box gives exit code 2 instead of a child that
            // hangs.
            box->accept();
        }
    });
    // Must run before startApplication: the missing folder is noticed before the first co_await,
    // so the box opens inside that call.
    user.start();
    QWidget window;
    HostLink host;
    host.window = &window;
    host.versionText = QStringLiteral("0.1.0");
    host.buildNumberText = QStringLiteral("7");
    // No quit function is set, so quitSoon falls back to QCoreApplication::exit. That call is
    // queued and takes effect in the exec() below, which then returns 1.
    startApplication(std::move(host));
    const int code = QApplication::exec();
    // The icon is set on the application before the folder is looked up, and a window without one
    // of its own takes it over, so it must be there even after a failed start.
    if (window.windowIcon().availableSizes().isEmpty()) {
        std::_Exit(3);
    }
    // Ends at once, past the test framework's own result, so the parent sees exactly this code.
    std::_Exit(answered ? code : 2);
}

TEST(StartupFailure, EndsTheProcessWithOneAfterTheBox)
{
    // The per-user data folder lies below a regular file, so it cannot be made.
    QTemporaryDir root;
    // A path that goes through a regular file cannot be created as a folder, whatever rights the
    // user running the test has.
    QFile plain(QDir(root.path()).filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_DATA_HOME"), plain.fileName() + QStringLiteral("/share"));
    // The 1 is the code runStartup passes to quitSoon after the box; 2 and 3 are the child's own
    // codes for a missing box or icon.
    EXPECT_EQ(runTestInChild(QStringLiteral("StartupFailureChild.Run"), environment, 30000), 1);
}

}  // namespace
