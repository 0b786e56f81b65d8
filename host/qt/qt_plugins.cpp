/*
 * Implements the file, secret storage, printing and URL services with Qt and QtKeychain.
 * QtNativePlugins pairs each plug-in name with a function that creates its service and gives it to
 * the registrar behind the opaque pointer. The registrar's setter keeps ownership and publishes a
 * raw pointer in plugins_, so the registrar must outlive every use of the services. Dialogs block
 * until they are closed, while storage calls return a future that the keychain job completes
 * later.
 */
#include "qt/qt_plugins.h"

#include "zelbrin_version.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPromise>
#include <QUrl>
#include <qt6keychain/keychain.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// The Qt file dialogs return an empty path on cancel; callers see that as no value.
std::optional<QString> chosen(const QString& path)
{
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

class QtFileSelector final : public HostFileSelector {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        return chosen(QFileDialog::getOpenFileName(parent, title, QString(), filter));
    }

    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                                    const QString& filter) override
    {
        return chosen(QFileDialog::getSaveFileName(parent, title, suggestedPath, filter));
    }
};

// Runs one keychain job and finishes the promise from its result.
template <typename T, typename Job, typename OnSuccess>
QFuture<T> runJob(Job* job, OnSuccess onSuccess)
{
    // QPromise can only be moved, so a shared pointer lets the lambda hold it and keeps it alive
    // after this function has returned.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    // The job deletes itself once it has finished, so no caller may delete it or keep the pointer.
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, job, onSuccess] {
        // A missing entry counts as success: read reports it as no value, and removing a key that
        // is not there raises no error.
        if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound) {
            onSuccess(*promise, *job);
        } else {
            // The job's text names the failing service, never the secret.
            promise->setException(std::make_exception_ptr(std::runtime_error(job->errorString().toStdString())));
        }
        // Needed after a result and after an exception alike; without it anyone waiting on the
        // future would not see it finish.
        promise->finish();
    });
    // Started only after the connection is made, so that the finished signal cannot be missed.
    job->start();
    return promise->future();
}

class KeychainProtectedStorage final : public HostProtectedStorage {
public:
    QFuture<std::optional<QString>> read(const QString& key) override
    {
        auto* job = new QKeychain::ReadPasswordJob(service());
        job->setKey(key);
        return runJob<std::optional<QString>>(job, [](QPromise<std::optional<QString>>& promise,
                                                      QKeychain::ReadPasswordJob& done) {
            // Keeps a missing entry (nullopt) apart from an entry whose text is empty.
            promise.addResult(done.error() == QKeychain::EntryNotFound ? std::nullopt
                                                                       : std::optional<QString>(done.textData()));
        });
    }

    QFuture<void> write(const QString& key, const QString& value) override
    {
        auto* job = new QKeychain::WritePasswordJob(service());
        job->setKey(key);
        job->setTextData(value);
        // There is no value to store; a future that finishes without an exception is the sign of
        // success.
        return runJob<void>(job, [](QPromise<void>&, QKeychain::WritePasswordJob&) {});
    }

    QFuture<void> remove(const QString& key) override
    {
        auto* job = new QKeychain::DeletePasswordJob(service());
        job->setKey(key);
        return runJob<void>(job, [](QPromise<void>&, QKeychain::DeletePasswordJob&) {});
    }

private:
    // Read, write and remove must share this name to reach the same entries. If the product name
    // changes, entries stored under the old one are no longer found.
    static QString service() { return QStringLiteral(ZELBRIN_PRODUCT_NAME); }
};

class QtPrinting final : public HostPrinting {
public:
    // False means that the user cancelled and paint was not called; true says only that paint has
    // run.
    bool print(QWidget* parent, const QString& jobName, const std::function<void(QPrinter&)>& paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        // The dialog writes the user's choices into the printer, so it has to run before anything
        // is painted.
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        // The printer is local to this call: paint must end its painter and keep no reference to
        // the printer after it returns.
        paint(printer);
        return true;
    }
};

class QtUrlLauncher final : public HostUrlLauncher {
public:
    // True means that the system accepted the request, not that the page has opened.
    bool launch(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Valid only for a non-null pointer that came from QtPluginRegistrar::GetRegistrarForPlugin: void*
// carries no type, so a registrar of another engine would be misread without any error.
QtPluginRegistrar& registrarOf(PluginRegistrarRef registrar)
{
    return *static_cast<QtPluginRegistrar*>(registrar);
}

}  // namespace

QtPluginRegistrar::QtPluginRegistrar() = default;
QtPluginRegistrar::~QtPluginRegistrar() = default;

// All known names get the same object, since the setters tell the services apart; an unknown name
// gives null. The name itself must not be null, as strcmp reads it.
PluginRegistrarRef QtPluginRegistrar::GetRegistrarForPlugin(const char* pluginName)
{
    for (const char* known :
         {fileSelectorPluginName, protectedStoragePluginName, printingPluginName, urlLauncherPluginName}) {
        if (std::strcmp(pluginName, known) == 0) {
            return this;
        }
    }
    return nullptr;
}

// The owner and the published pointer must change together. A second call destroys the earlier
// service, so pointers to it that were copied out before then dangle.
void QtPluginRegistrar::setFileSelector(std::unique_ptr<HostFileSelector> service)
{
    fileSelector_ = std::move(service);
    plugins_.fileSelector = fileSelector_.get();
}

// The same pairing of owner and published pointer as in setFileSelector holds here and in the
// setters below.
void QtPluginRegistrar::setProtectedStorage(std::unique_ptr<HostProtectedStorage> service)
{
    protectedStorage_ = std::move(service);
    plugins_.protectedStorage = protectedStorage_.get();
}

void QtPluginRegistrar::setPrinting(std::unique_ptr<HostPrinting> service)
{
    printing_ = std::move(service);
    plugins_.printing = printing_.get();
}

void QtPluginRegistrar::setUrlLauncher(std::unique_ptr<HostUrlLauncher> service)
{
    urlLauncher_ = std::move(service);
    plugins_.urlLauncher = urlLauncher_.get();
}

NativePlugins QtNativePlugins()
{
    // A registrar that could not be had leaves its service unregistered (null for the app).
    NativePlugins plugins;
    // The lambdas capture nothing, which lets them convert to the plain function pointer in
    // NativePlugin; the registrar argument is their only access to state.
    plugins.fileSelector = {fileSelectorPluginName, [](PluginRegistrarRef registrar) {
                                if (registrar != nullptr) {
                                    registrarOf(registrar).setFileSelector(std::make_unique<QtFileSelector>());
                                }
                            }};
    plugins.protectedStorage = {protectedStoragePluginName, [](PluginRegistrarRef registrar) {
                                    if (registrar != nullptr) {
                                        registrarOf(registrar).setProtectedStorage(
                                            std::make_unique<KeychainProtectedStorage>());
                                    }
                                }};
    plugins.printing = {printingPluginName, [](PluginRegistrarRef registrar) {
                            if (registrar != nullptr) {
                                registrarOf(registrar).setPrinting(std::make_unique<QtPrinting>());
                            }
                        }};
    plugins.urlLauncher = {urlLauncherPluginName, [](PluginRegistrarRef registrar) {
                               if (registrar != nullptr) {
                                   registrarOf(registrar).setUrlLauncher(std::make_unique<QtUrlLauncher>());
                               }
                           }};
    return plugins;
}
