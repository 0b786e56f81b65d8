// The engine of the Windows program: Qt, driven by the host's own message loop, with the
// application library's root widget inside the view that the host places in its window.

#include "app_entry.h"
#include "qt/qt_plugins.h"
#include "win32/engine_embedding.h"
#include "win32/engine_view_window.h"
#include "win32/plugin_registration.h"
#include "zelbrin_version.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t viewClassName[] = L"ZELBRIN_ONE_ENGINE_VIEW";
// Posted to the view when the application ends the program.
constexpr UINT quitMessage = WM_APP + 1;

// A string of the program's own version resource, as Windows shows it in the file's
// properties; empty when there is none.
QString versionResourceText(const wchar_t* name)
{
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        return {};
    }
    std::vector<unsigned char> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        return {};
    }
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT translationSize = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &translationSize) ||
        translationSize < sizeof(Translation)) {
        return {};
    }
    wchar_t query[128];
    std::swprintf(query, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage,
                  name);
    wchar_t* value = nullptr;
    UINT valueSize = 0;
    if (!VerQueryValueW(data.data(), query, reinterpret_cast<void**>(&value), &valueSize) || valueSize == 0) {
        return {};
    }
    return QString::fromWCharArray(value);
}

class QtEngine final : public EmbeddedEngine {
public:
    explicit QtEngine(const EngineProject& project) : project_(project) {}

    ~QtEngine() override
    {
        // The services go before Qt, Qt before the library whose code it may still call.
        registrar_.reset();
        application_.reset();
        if (library_ != nullptr) {
            FreeLibrary(library_);
        }
    }

    // Loads the application library and starts Qt; false when either fails.
    bool Run()
    {
        const std::wstring libraryPath = ApplicationLibraryPath(project_);
        // The altered search path finds the library's own DLLs beside it.
        library_ = LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (library_ == nullptr) {
            std::fprintf(stderr, "Cannot load %s (error %lu).\n", project_.applicationLibraryPath.c_str(),
                         GetLastError());
            return false;
        }
        entry_ = reinterpret_cast<ZelbrinEntryFunction>(
            reinterpret_cast<void*>(GetProcAddress(library_, zelbrinEntryName)));
        if (entry_ == nullptr) {
            std::fprintf(stderr, "%s has no entry %s.\n", project_.applicationLibraryPath.c_str(), zelbrinEntryName);
            return false;
        }
        // Qt's plug-ins (the platform first) lie beside the program; without them Qt would stop
        // the process with a message box.
        QCoreApplication::addLibraryPath(QString::fromStdWString(ProgramFolder()));
        static int argc = 1;
        static char programName[] = "zelbrin_one";
        static char* argv[] = {programName, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
        // Where the workspace goes: the roaming application data, then these two names.
        const QString company = versionResourceText(L"CompanyName");
        const QString product = versionResourceText(L"ProductName");
        QCoreApplication::setOrganizationName(company.isEmpty() ? QStringLiteral(ZELBRIN_COMPANY_NAME) : company);
        QCoreApplication::setApplicationName(product.isEmpty() ? QStringLiteral(ZELBRIN_PRODUCT_NAME) : product);
        QCoreApplication::setApplicationVersion(
            QStringLiteral(ZELBRIN_VERSION_TEXT "+" ZELBRIN_BUILD_NUMBER_TEXT));
        // The last window closing is the host's business, not Qt's.
        QApplication::setQuitOnLastWindowClosed(false);
        registrar_ = std::make_unique<QtPluginRegistrar>();
        return true;
    }

    PluginRegistrarRef GetRegistrarForPlugin(const char* pluginName) override
    {
        return registrar_ ? registrar_->GetRegistrarForPlugin(pluginName) : nullptr;
    }

    void SetNextFrameCallback(std::function<void()> callback) override { nextFrame_ = std::move(callback); }

    void ReloadSystemFonts() override
    {
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::ApplicationFontChange));
    }

    void FrameReady()
    {
        if (nextFrame_) {
            const std::function<void()> callback = std::move(nextFrame_);
            nextFrame_ = nullptr;
            callback();
        }
    }

    [[nodiscard]] ZelbrinEntryFunction Entry() const { return entry_; }
    [[nodiscard]] QtPluginRegistrar* Registrar() const { return registrar_.get(); }

private:
    EngineProject project_;
    HMODULE library_ = nullptr;
    ZelbrinEntryFunction entry_ = nullptr;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QtPluginRegistrar> registrar_;
    std::function<void()> nextFrame_;
};

class QtView final : public EmbeddedView {
public:
    explicit QtView(HWND window) : window_(window) {}
    HWND NativeWindow() const override { return window_; }

private:
    HWND window_;
};

// Keeps the host's window disabled while a modal dialog of the application is open, as
// Windows does for a dialog's owner.
class ModalFollower final : public QObject {
public:
    ModalFollower(HWND view, QObject* parent) : QObject(parent), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked) {
            EnableWindow(GetAncestor(view_, GA_ROOT), FALSE);
        } else if (event->type() == QEvent::WindowUnblocked) {
            EnableWindow(GetAncestor(view_, GA_ROOT), TRUE);
        } else if (event->type() == QEvent::WindowTitleChange) {
            const auto* widget = static_cast<QWidget*>(watched);
            SetWindowTextW(GetAncestor(view_, GA_ROOT), reinterpret_cast<const wchar_t*>(widget->windowTitle().utf16()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND view_;
};

class QtViewController final : public EmbeddedViewController {
public:
    QtViewController(std::unique_ptr<QtEngine> engine, HWND view, int width, int height)
        : engine_(std::move(engine)), view_(view)
    {
        SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Qt's own embedding: its window becomes a child of the view, and its dialogs are
        // owned by the host's window.
        root_ = new QWidget;
        root_->setObjectName(QStringLiteral("hostWindow"));
        root_->setProperty("_q_embedded_native_parent_handle", QVariant::fromValue(reinterpret_cast<WId>(view)));
        root_->setWindowFlags(Qt::FramelessWindowHint);
        root_->installEventFilter(new ModalFollower(view, root_));
        qtWindow_ = reinterpret_cast<HWND>(root_->winId());
        root_->show();
        // Physical pixels, as the view's size is.
        MoveWindow(qtWindow_, 0, 0, width, height, TRUE);

        // The application starts from the host's loop, once the plug-ins are registered and
        // the view sits in the host's window.
        QTimer::singleShot(0, root_, [this] { StartApplication(); });
    }

    ~QtViewController() override
    {
        SetWindowLongPtrW(view_.NativeWindow(), GWLP_USERDATA, 0);
        // The application's widgets go first, while Qt and the services are still there.
        delete root_.data();
        DestroyWindow(view_.NativeWindow());
        engine_.reset();
    }

    EmbeddedEngine* Engine() override { return engine_.get(); }
    EmbeddedView* View() override { return &view_; }
    int ExitCode() const override { return exitCode_; }

    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM, LPARAM) override
    {
        if (message != WM_CLOSE) {
            return std::nullopt;
        }
        if (CloseModalFirst(window, WM_CLOSE)) {
            return 0;
        }
        // The application may keep the window open (unsaved changes); then nothing closes.
        if (root_ && !root_->close()) {
            return 0;
        }
        return std::nullopt;
    }

    void ForceRedraw() override
    {
        if (root_) {
            root_->update();
        }
    }

    LRESULT HandleViewMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        switch (message) {
        case quitMessage:
            if (!CloseModalFirst(window, quitMessage)) {
                // As Qt's exit() on Linux: the window and the application go without a close
                // event, so nothing asks. This object is gone once the window is.
                DestroyWindow(GetAncestor(window, GA_ROOT));
            }
            return 0;
        case WM_SIZE:
            if (qtWindow_ != nullptr) {
                MoveWindow(qtWindow_, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
            }
            return 0;
        case WM_SETFOCUS:
            if (qtWindow_ != nullptr) {
                SetFocus(qtWindow_);
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
        }
    }

private:
    // Tearing Qt down under an open dialog would do it inside the dialog's own loop: the dialog
    // goes first, and the message comes again once that loop has ended. True when it did so.
    static bool CloseModalFirst(HWND window, UINT message)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return false;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        PostMessageW(window, message, 0, 0);
        return true;
    }

    // The application ends the program (a start-up that failed or handed over). It calls from
    // within Qt's event handling: the window goes later, from the host's loop.
    static void QuitRequested(void* context, int exitCode)
    {
        auto* self = static_cast<QtViewController*>(context);
        self->exitCode_ = exitCode;
        PostMessageW(self->view_.NativeWindow(), quitMessage, 0, 0);
    }

    static void FirstFrameReady(void* context)
    {
        auto* self = static_cast<QtViewController*>(context);
        // Drawn before the host shows the window, so the window never appears half built.
        if (self->root_) {
            self->root_->repaint();
        }
        self->engine_->FrameReady();
    }

    void StartApplication()
    {
        const std::vector<const char*> arguments;
        const ZelbrinEntryArgs args{zelbrinEntryAbiVersion,
                                    0,
                                    arguments.data(),
                                    ZELBRIN_VERSION_TEXT,
                                    ZELBRIN_BUILD_NUMBER_TEXT,
                                    engine_->Registrar()->plugins(),
                                    root_.data(),
                                    this,
                                    &QtViewController::FirstFrameReady,
                                    &QtViewController::QuitRequested};
        if (engine_->Entry()(&args) != 0) {
            std::fputs("Failed to create view controller.\n", stderr);
            QuitRequested(this, 1);
        }
    }

    std::unique_ptr<QtEngine> engine_;
    QtView view_;
    QPointer<QWidget> root_;
    HWND qtWindow_ = nullptr;
    int exitCode_ = 0;
};

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (auto* controller = reinterpret_cast<QtViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return controller->HandleViewMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

namespace embedding {

std::unique_ptr<EmbeddedEngine> CreateEngine(const EngineProject& project)
{
    auto engine = std::make_unique<QtEngine>(project);
    if (!engine->Run()) {
        return nullptr;
    }
    return engine;
}

std::unique_ptr<EmbeddedViewController> CreateViewController(int width, int height,
                                                              std::unique_ptr<EmbeddedEngine> engine)
{
    std::unique_ptr<QtEngine> qtEngine(static_cast<QtEngine*>(engine.release()));
    if (!qtEngine) {
        return nullptr;
    }
    const HWND view =
        CreateViewWindow(viewClassName, &viewProcedure, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, width, height);
    if (view == nullptr) {
        return nullptr;
    }
    return std::make_unique<QtViewController>(std::move(qtEngine), view, width, height);
}

UINT GetDpiForMonitor(HMONITOR monitor)
{
    return EffectiveMonitorDpi(monitor);
}

void ResyncOutputStreams()
{
    // Qt writes through the same C runtime (msvcrt) as the host: reopened streams reach it.
}

void EndProcess(int exitCode)
{
    // Everything of the program has been torn down in order by now: the screens, the storage
    // (its writes finished), Qt. What is left are Qt's DLLs and the application library,
    // which stay loaded after FreeLibrary; their static destructors would run at the process's
    // detach, after its other threads are killed, and one waiting there for such a thread
    // would hold the process forever. Its exit skips them.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
}

}  // namespace embedding

// The four plug-in libraries: Qt's services, registered with the engine's registrar.
extern "C" {

void FileSelectorPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    QtNativePlugins().fileSelector.registerWithRegistrar(registrar);
}

void ProtectedStoragePluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    QtNativePlugins().protectedStorage.registerWithRegistrar(registrar);
}

void PrintingPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    QtNativePlugins().printing.registerWithRegistrar(registrar);
}

void UrlLauncherPluginRegisterWithRegistrar(PluginRegistrarRef registrar)
{
    QtNativePlugins().urlLauncher.registerWithRegistrar(registrar);
}
}
