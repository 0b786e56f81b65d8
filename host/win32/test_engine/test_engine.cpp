/*
 * Serves the embedding functions with an engine that draws only a filled rectangle and logs the
 * host's calls, so that a test can check their order on standard output. CreateEngine builds the
 * engine; CreateViewController runs it, creates the view window and ties a controller to it
 * through GWLP_USERDATA. ForceRedraw posts drawFrame to that window, whose procedure hands it to
 * the controller and on to FrameDrawn, which fires a waiting next-frame callback once. The
 * controller owns the engine and takes the view window down before it.
 */
#include "test_engine/test_engine.h"

#include "win32/engine_embedding.h"
#include "win32/engine_view_window.h"
#include "win32/win32_window.h"

#include <objbase.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Posted by ForceRedraw to the view. The messages a test may send start at WM_APP + 2, so the two
// sets do not collide.
constexpr UINT drawFrame = WM_APP + 1;

// Goes by UTF-16 units to keep the log plain ASCII: "Aé" becomes "A?", and a character stored as a
// surrogate pair becomes two question marks.
std::string narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t unit : text) {
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

// Asks the top-level window above the view. The view's own WS_VISIBLE style is set from its
// creation and would say nothing about whether the host has been shown.
int visible(HWND view)
{
    return IsWindowVisible(GetAncestor(view, GA_ROOT)) ? 1 : 0;
}

// Null makes HandleTopLevelWindowProc skip the message, which limits the log to the messages named
// here.
const char* messageName(UINT message)
{
    switch (message) {
    case WM_SIZE:
        return "WM_SIZE";
    case WM_ACTIVATE:
        return "WM_ACTIVATE";
    case WM_DPICHANGED:
        return "WM_DPICHANGED";
    case WM_FONTCHANGE:
        return "WM_FONTCHANGE";
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        return "WM_DWMCOLORIZATIONCOLORCHANGED";
    default:
        return nullptr;
    }
}

// Reports when the host leaves COM, so that a test sees whether the engine went first. Wine's
// own windows keep the apartment alive a little longer, so the apartment type cannot tell.
// COM interfaces have no virtual destructor by design: objects end through Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class UninitializeReport final : public IInitializeSpy {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        // COM wants the out pointer null whenever the interface is refused, so both ways out set
        // it.
        if (id == IID_IUnknown || id == IID_IInitializeSpy) {
            *object = static_cast<IInitializeSpy*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The one object is a function's static variable, so nothing is counted: the fixed results
    // stay above zero and Release never deletes.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE PreInitialize(DWORD, DWORD) override { return S_OK; }
    // CoInitializeEx returns to its caller what this hook returns, so the result has to pass
    // through unchanged.
    HRESULT STDMETHODCALLTYPE PostInitialize(HRESULT result, DWORD, DWORD) override { return result; }
    HRESULT STDMETHODCALLTYPE PreUninitialize(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostUninitialize(DWORD) override
    {
        // Written after CoUninitialize has done its work; its place relative to "engine-destroy"
        // in the log shows which came first.
        TestEngineLog("com-uninitialize");
        return S_OK;
    }
};
#pragma GCC diagnostic pop

// The static initialiser registers the spy once, on the thread of the first call, however many
// engines are created. The cookie that could revoke it is not kept, so report has to outlive this
// call and is static too. A failed registration is remembered and logged again on each later call.
void watchComUninitialize()
{
    static UninitializeReport report;
    static const bool registered = [] {
        ULARGE_INTEGER cookie{};
        return SUCCEEDED(CoRegisterInitializeSpy(&report, &cookie));
    }();
    if (!registered) {
        TestEngineLog("com-watch failed");
    }
}

// The host holds only the address of one of these, as its PluginRegistrarRef.
struct TestRegistrar {
    std::string pluginName;
};

class TestEngine final : public EmbeddedEngine {
public:
    explicit TestEngine(const EngineProject& project) : project_(project)
    {
        // Logged before anything can fail, so even a start that stops in Run shows what the host
        // asked for. The brackets make an empty entry point or argument visible.
        TestEngineLog("engine assets=%s icu=%s app=%s entrypoint=[%s] arguments=%zu", project.assetsPath.c_str(),
                      project.icuDataPath.c_str(), project.applicationLibraryPath.c_str(), project.entrypoint.c_str(),
                      project.entrypointArguments.size());
        for (std::size_t i = 0; i < project.entrypointArguments.size(); ++i) {
            TestEngineLog("argument %zu [%s]", i, project.entrypointArguments[i].c_str());
        }
    }

    ~TestEngine() override { TestEngineLog("engine-destroy"); }

    bool Run()
    {
        // Only looks for the library on disk and does not load it. Until this has succeeded,
        // GetRegistrarForPlugin gives null.
        const std::wstring library = ApplicationLibraryPath(project_);
        if (GetFileAttributesW(library.c_str()) == INVALID_FILE_ATTRIBUTES) {
            TestEngineLog("engine-run failed, no %s", project_.applicationLibraryPath.c_str());
            return false;
        }
        running_ = true;
        return true;
    }

    PluginRegistrarRef GetRegistrarForPlugin(const char* pluginName) override
    {
        if (!running_) {
            std::fputs("Cannot get plugin registrar on an engine that isn't running; call Run first.\n", stderr);
            return nullptr;
        }
        TestEngineLog("registrar %s", pluginName);
        // Map entries do not move when others are added, so the address returned stays valid as
        // long as the engine. Asking again for a name gives the same registrar.
        auto& registrar = registrars_[pluginName];
        registrar.pluginName = pluginName;
        return &registrar;
    }

    void SetNextFrameCallback(std::function<void()> callback) override
    {
        TestEngineLog("next-frame-callback");
        // Holds a single callback: a second one set before the next frame replaces the first.
        nextFrame_ = std::move(callback);
    }

    void ReloadSystemFonts() override { TestEngineLog("reload-fonts"); }

    // Visibility is logged on both sides of the callback. A host that shows its window from the
    // callback gives "frame 1 host-visible 0" and then "frame-callback-done host-visible 1".
    void FrameDrawn(HWND view)
    {
        ++frames_;
        TestEngineLog("frame %d host-visible %d", frames_, visible(view));
        if (nextFrame_) {
            // Taken out and cleared before the call, so it runs once, and a callback that sets
            // another from within leaves that one for the next frame. A moved-from std::function
            // has no certain state, hence the explicit null.
            const std::function<void()> callback = std::move(nextFrame_);
            nextFrame_ = nullptr;
            callback();
            TestEngineLog("frame-callback-done host-visible %d", visible(view));
        }
    }

private:
    EngineProject project_;
    bool running_ = false;
    int frames_ = 0;
    std::map<std::string, TestRegistrar> registrars_;
    std::function<void()> nextFrame_;
};

class TestView final : public EmbeddedView {
public:
    explicit TestView(HWND window) : window_(window) {}
    HWND NativeWindow() const override { return window_; }

private:
    HWND window_;
};

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

class TestViewController final : public EmbeddedViewController {
public:
    TestViewController(std::unique_ptr<TestEngine> engine, HWND window)
        : engine_(std::move(engine)), view_(window)
    {
        // From here on viewProcedure forwards the view's messages to this object; those sent
        // during the window's creation were not forwarded.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    ~TestViewController() override
    {
        const HWND window = view_.NativeWindow();
        // Asks the host window for its title while it is going, as an engine shutting down may.
        wchar_t title[64] = {};
        // Within one process this sends WM_GETTEXT to the window's procedure, so the host's
        // message handling is entered once more here. The buffer cuts a title after 63 characters.
        GetWindowTextW(GetAncestor(window, GA_ROOT), title, 64);
        TestEngineLog("controller-destroy title [%s]", narrow(title).c_str());
        // Unhooked first, because DestroyWindow sends its messages before it returns and
        // viewProcedure must not pass them to a controller that is being destroyed.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
        engine_.reset();
    }

    EmbeddedEngine* Engine() override { return engine_.get(); }
    EmbeddedView* View() override { return &view_; }

    std::optional<LRESULT> HandleTopLevelWindowProc(HWND, UINT message, WPARAM, LPARAM) override
    {
        if (const char* name = messageName(message)) {
            TestEngineLog("toplevel %s", name);
        }
        // Observes only: the empty result claims no message, not even a logged one.
        return std::nullopt;
    }

    void ForceRedraw() override
    {
        TestEngineLog("force-redraw");
        // Drawn off screen like a real engine's surface, so a hidden host still gets its frame.
        PostMessageW(view_.NativeWindow(), drawFrame, 0, 0);
    }

    // Gives no result because viewProcedure passes the message on to DefWindowProcW afterwards in
    // every case.
    void HandleViewMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
    {
        switch (message) {
        case drawFrame:
            // Asks for a repaint, but the frame is counted without waiting for WM_PAINT, which a
            // hidden window does not get.
            InvalidateRect(window, nullptr, FALSE);
            engine_->FrameDrawn(window);
            break;
        case WM_SETFOCUS:
            TestEngineLog("view-focus");
            break;
        case testEngineDropFocus:
            SetFocus(nullptr);
            break;
        case testEngineMarker:
            TestEngineLog("marker %d", static_cast<int>(wparam));
            break;
        case testEngineSendDpiChanged: {
            // Unpacks the rectangle: position (10, 20) and size 800 by 600 give left 10, top 20,
            // right 810, bottom 620. The words are unsigned, so each value runs from 0 to 65535.
            RECT suggested{LOWORD(wparam), HIWORD(wparam), 0, 0};
            suggested.right = suggested.left + LOWORD(lparam);
            suggested.bottom = suggested.top + HIWORD(lparam);
            // Sent rather than posted: the message carries a pointer to the local rectangle, which
            // must still exist while the host reads it. 144 DPI is 150 percent of the usual 96.
            SendMessageW(GetAncestor(window, GA_ROOT), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested));
            break;
        }
        default:
            break;
        }
    }

private:
    std::unique_ptr<TestEngine> engine_;
    TestView view_;
};

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Handled before the controller is looked up, so the view paints without one too. BeginPaint
    // also marks the area as drawn; otherwise Windows would keep sending WM_PAINT.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC context = BeginPaint(window, &paint);
        const HBRUSH brush = CreateSolidBrush(RGB(32, 96, 160));
        FillRect(context, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    if (auto* controller = reinterpret_cast<TestViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        controller->HandleViewMessage(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Tells at the very end whether the host left its window class registered.
struct ExitReport {
    // Runs with the static destructors, after main has returned, so it sees the state the host's
    // whole cleanup left behind: 1 means the class is still registered.
    ~ExitReport()
    {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        const bool registered = GetClassInfoExW(GetModuleHandleW(nullptr), windowClassName, &info) != 0;
        TestEngineLog("class-registered-at-exit %d", registered ? 1 : 0);
    }
} exitReport;

}  // namespace

void TestEngineLog(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fputc('\n', stdout);
    // Flushed line by line, so nothing is lost if the process ends abruptly, and the order holds
    // against standard error when both go to one place.
    std::fflush(stdout);
}

namespace embedding {

std::unique_ptr<EmbeddedEngine> CreateEngine(const EngineProject& project)
{
    // Set before the engine exists. A missing application library does not show here, since Run is
    // called only from CreateViewController.
    watchComUninitialize();
    return std::make_unique<TestEngine>(project);
}

std::unique_ptr<EmbeddedViewController> CreateViewController(int width, int height,
                                                              std::unique_ptr<EmbeddedEngine> engine)
{
    TestEngineLog("view-controller %d %d", width, height);
    // The cast relies on CreateEngine above making nothing but TestEngine objects. Null stays null
    // through it and is caught below; on a later failure the unique_ptr destroys the engine, which
    // logs "engine-destroy".
    std::unique_ptr<TestEngine> testEngine(static_cast<TestEngine*>(engine.release()));
    if (!testEngine || !testEngine->Run()) {
        return nullptr;
    }
    const HWND window = CreateViewWindow(testEngineViewClassName, &viewProcedure, WS_CHILD | WS_VISIBLE, width, height);
    if (window == nullptr) {
        return nullptr;
    }
    return std::make_unique<TestViewController>(std::move(testEngine), window);
}

UINT GetDpiForMonitor(HMONITOR monitor)
{
    const UINT dpi = EffectiveMonitorDpi(monitor);
    TestEngineLog("monitor-dpi %u", dpi);
    return dpi;
}

void ResyncOutputStreams()
{
    TestEngineLog("resync-output-streams");
}

void EndProcess(int)
{
    // The C runtime's exit follows, with the checks made at the very end.
}

}  // namespace embedding
