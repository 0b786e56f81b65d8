/*
 * Supplies what start-up needs: the version read from its texts, the platform's data root, the
 * program's own folder below it, and the container's bindings. The parsing and folder functions
 * report failure as a plain value, 0 or an empty string, so an empty root passes through as an
 * empty folder. The bindings join the feature interfaces to local implementations; the
 * database-backed repositories share one opener, while other bindings share the objects made once
 * per process.
 */
#include "app_startup.h"

#include "backends/local/file_selector_backup_picker.h"
#include "backends/local/local_client_vehicle_links_repository.h"
#include "backends/local/local_clients_repository.h"
#include "backends/local/local_orders_repository.h"
#include "backends/local/local_preferences.h"
#include "backends/local/local_service_packages_repository.h"
#include "backends/local/local_tour_progress_repository.h"
#include "backends/local/local_vehicles_repository.h"
#include "backends/local/local_workspace_profile_repository.h"
#include "backends/local/local_workspace_settings_repository.h"
#include "backends/local/local_workspaces.h"
#include "backends/local/remote_app_updates.h"
#include "backends/local/system_external_links.h"
#include "core/container.h"
#include "core/widgets/qt_file_dialogs.h"
#include "core/widgets/qt_print_dialogs.h"
#include "features/printing/ui/local_order_documents.h"
#include "features/backup/domain/backup_file_picker.h"
#include "features/backup/domain/workspace_backups.h"
#include "features/clients/domain/clients_repository.h"
#include "features/links/domain/client_vehicle_links_repository.h"
#include "features/orders/domain/orders_repository.h"
#include "features/profile/domain/workspace_profile.h"
#include "features/service_packages/domain/service_packages_repository.h"
#include "features/settings/domain/workspace_settings.h"
#include "features/setup/domain/workspace_setup.h"
#include "features/tour/domain/tour_progress_repository.h"
#include "features/vehicles/domain/vehicles_repository.h"
#include "zelbrin_version.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

#include <limits>

// Accepts ASCII digits only, so a sign, a blank or a point anywhere turns the whole text into 0:
// "+7" gives 0, while "007" gives 7.
qint64 parseBuildNumber(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
        const int digit = c.unicode() - '0';
        // Tested before multiplying, because signed overflow is undefined. The largest value,
        // 9223372036854775807, still passes: for its last digit 7 the limit is 922337203685477580,
        // exactly the value so far. With a last digit of 8 the limit drops to 922337203685477579,
        // and the result is 0.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
            return 0;
        }
        value = value * 10 + digit;
    }
    return value;
}

AppVersion appVersionFrom(const QString& versionText, const QString& buildNumberText)
{
    return AppVersion{versionText, parseBuildNumber(buildNumberText)};
}

QString platformDataRoot()
{
#ifdef Q_OS_WIN
    // The user's roaming application data, which Qt names only with the program's own folder.
    PWSTR path = nullptr;
    QString root;
    // On failure root stays empty, which applicationSupportFolder answers with an empty path.
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path))) {
        root = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    }
    // The buffer belongs to the caller and is to be freed whether or not the call succeeded; null
    // is accepted.
    CoTaskMemFree(path);
    return root;
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString applicationSupportFolder(const QString& dataRoot)
{
    // An empty path means the current directory to QDir, so without this test the folder would be
    // created wherever the program was started.
    if (dataRoot.isEmpty()) {
        return QString();
    }
    const QString company = QStringLiteral(ZELBRIN_COMPANY_NAME);
    const QString product = QStringLiteral(ZELBRIN_PRODUCT_NAME);
    const QString path = QDir(dataRoot).filePath(company + QLatin1Char('/') + product);
    // Creates the company and the product level in one call, and also succeeds when both exist
    // already.
    if (!QDir().mkpath(path)) {
        return QString();
    }
    // The workspace and its backups are the user's alone.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                           QFile::WriteUser | QFile::ExeUser;
    // Set on every call, so a folder that existed before is restricted too. On Unix the execute
    // right on a directory is what lets its owner enter it.
    QFile::setPermissions(path, ownerOnly);
    QFile::setPermissions(QDir(dataRoot).filePath(company), ownerOnly);
    return QDir(path).absolutePath();
}

// objects.workspaces must be set, since its opener is fetched before anything is bound.
void bindStartupProviders(Container& container, const StartupObjects& objects)
{
    // Every store holds the same opener, so all of them reach the one cached database.
    const DatabaseFunction database = objects.workspaces->databaseFunction();
    // One object serves both set-up and backups, so the two work on the same workspace state.
    container.bind<WorkspaceSetup>(workspaceSetupProvider, objects.workspaces);
    container.bind<WorkspaceBackups>(workspaceBackupsProvider, objects.workspaces);
    container.bind<BackupFilePicker>(backupFilePickerProvider,
                                     std::make_shared<FileSelectorBackupPicker>(objects.fileDialogs));
    container.bind<WorkspaceProfileRepository>(workspaceProfileRepositoryProvider,
                                               std::make_shared<LocalWorkspaceProfileRepository>(database));
    container.bind<WorkspaceSettingsRepository>(workspaceSettingsRepositoryProvider,
                                                std::make_shared<LocalWorkspaceSettingsRepository>(database));
    container.bind<TourProgressRepository>(tourProgressRepositoryProvider,
                                           std::make_shared<LocalTourProgressRepository>(database));
    // The five preference interfaces are all served by the one LocalPreferences object, so they
    // share whatever it holds.
    container.bind<LanguagePreference>(languagePreferenceProvider, objects.preferences);
    container.bind<AppearancePreference>(appearancePreferenceProvider, objects.preferences);
    container.bind<OrderFormPreference>(orderFormPreferenceProvider, objects.preferences);
    container.bind<UpdatePreference>(updatePreferenceProvider, objects.preferences);
    container.bind<BackupReminderPreference>(backupReminderPreferenceProvider, objects.preferences);
    container.bind<AppUpdates>(appUpdatesProvider, objects.updates);
    container.bind<ClientsRepository>(clientsRepositoryProvider, std::make_shared<LocalClientsRepository>(database));
    container.bind<VehiclesRepository>(vehiclesRepositoryProvider, std::make_shared<LocalVehiclesRepository>(database));
    container.bind<ClientVehicleLinksRepository>(clientVehicleLinksRepositoryProvider,
                                                 std::make_shared<LocalClientVehicleLinksRepository>(database));
    container.bind<OrdersRepository>(ordersRepositoryProvider, std::make_shared<LocalOrdersRepository>(database));
    container.bind<ServicePackagesRepository>(servicePackagesRepositoryProvider,
                                              std::make_shared<LocalServicePackagesRepository>(database));
    container.bind<OrderDocuments>(orderDocumentsProvider, std::make_shared<LocalOrderDocuments>());
    container.bind<ExternalLinks>(externalLinksProvider, std::make_shared<SystemExternalLinks>());
    // The same object that the backup picker received above, so replacing it in StartupObjects
    // changes both uses.
    container.bind<FileDialogs>(fileDialogsProvider, objects.fileDialogs);
    container.bind<PrintDialogs>(printDialogsProvider, std::make_shared<QtPrintDialogs>());
}
