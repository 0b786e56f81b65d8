// Drives the Windows host as a user and the system would: starts zelbrin_one.exe from a
// fresh program folder, acts on its window and checks the window and the test engine's
// report. One scenario per run; exit code 0 when it passed.

#include "test_engine/test_engine.h"
#include "win32/win32_window.h"

#include <shellscalingapi.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Counts failed checks over the whole process. wmain turns zero into exit code 0 and any other
// value into 1, and the scenarios print the host's report once it is above zero.
int failures = 0;

// Records a failure and goes on, so one run can show several. It does not stop the caller: code
// that needs what was checked has to test it again, as the scenarios do with `window != nullptr`.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

// Keeps the trailing backslash, so callers append names directly: C:\out\driver.exe gives C:\out\.
// Without a backslash, npos + 1 wraps to 0 and the result is empty.
std::wstring driverFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// Generous: on a loaded machine a wine process can take many seconds to start or to end.
constexpr DWORD hostWait = 60000;

// Polls every 20 ms. The condition is tested before the clock, so one that already holds returns
// at once, and even a limit of 0 gets one test.
bool waitFor(const std::function<bool()>& condition, DWORD milliseconds = hostWait)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// The value is stored in the user's registry and outlives this process. So each scenario that
// starts a host writes its own value before it constructs HostRun, and does not rely on what the
// last run left.
void setDesktopDpi(DWORD dpi)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof(dpi));
        RegCloseKey(key);
    }
}

// One started host: its program folder, process and report.
class HostRun {
public:
    // Prepares the folder, starts the host and sends its output to report.txt. A failed step is
    // counted but does not throw; started_ tells the other members whether there is a process to
    // wait for.
    HostRun(const wchar_t* name, bool withApplicationLibrary, const std::wstring& arguments)
    {
        folder_ = driverFolder() + L"run-" + name + L"\\";
        // The file goes first because RemoveDirectoryW removes only empty folders. On a first run
        // both calls find nothing and their results are ignored. Without this, a run that wants no
        // application library would find the one left by an earlier run.
        DeleteFileW((folder_ + L"data\\app.so").c_str());
        RemoveDirectoryW((folder_ + L"data").c_str());
        CreateDirectoryW(folder_.c_str(), nullptr);
        const std::wstring exe = folder_ + L"zelbrin_one.exe";
        // FALSE allows overwriting, so a copy left by an earlier run is replaced by the current
        // build.
        check(CopyFileW((driverFolder() + L"zelbrin_one.exe").c_str(), exe.c_str(), FALSE) != 0, "copy the host");
        if (withApplicationLibrary) {
            CreateDirectoryW((folder_ + L"data").c_str(), nullptr);
            // The library is created empty; nothing is written to it before it is closed.
            const HANDLE library = CreateFileW((folder_ + L"data\\app.so").c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            CloseHandle(library);
        }
        // The TRUE makes the log handle inheritable. Together with the TRUE passed for handle
        // inheritance to CreateProcessW, it lets the host write to the file; either one alone
        // would not do.
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        // CREATE_ALWAYS drops the lines of an earlier run. The share flags let report() open the
        // file even while a host that did not end still holds its handle.
        const HANDLE log = CreateFileW((folder_ + L"report.txt").c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = log;
        startup.hStdError = log;
        // The host takes the first word as its program name. The arguments are joined as they are,
        // so a non-empty string must bring its own leading space, as in L" a \"b c\"".
        std::wstring commandLine = L"zelbrin_one.exe" + arguments;
        // CreateProcessW may write into the command line, hence the mutable data() instead of
        // c_str(). The run folder becomes the current directory, so relative paths such as
        // data\app.so lead into it.
        started_ = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  folder_.c_str(), &startup, &process_) != 0;
        // The host has its own inherited copy by now, so closing this one does not cut off its
        // output.
        CloseHandle(log);
        check(started_, "start the host");
    }

    // Ends a host that a failed scenario left running, so that its window and its locked exe do
    // not disturb the next run. The wait of 0 only asks for the state. Without a started process
    // there are no handles to close.
    ~HostRun()
    {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    // A copy would close the same process handles a second time.
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    // The host's main window once it is shown; none when it never is.
    HWND shownWindow()
    {
        // Every window of the class is looked at: one left by an earlier run must not hide ours.
        const auto ours = [this] {
            // Passing the last window found as the second argument continues the search behind it;
            // passing null starts at the top.
            for (HWND window = FindWindowExW(nullptr, nullptr, windowClassName, L"Zelbrin One"); window != nullptr;
                 window = FindWindowExW(nullptr, window, windowClassName, L"Zelbrin One")) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                // The process id tells our window from that of another run. Visibility is required
                // because the host creates its window before it shows it.
                if (owner == process_.dwProcessId && IsWindowVisible(window)) {
                    return window;
                }
            }
            return HWND{};
        };
        // The result of the wait can be dropped: after a timeout the last look finds nothing and
        // returns null, which the callers check.
        waitFor([&] { return ours() != nullptr; });
        return ours();
    }

    // The exit code, or -1 when the host did not end in time.
    int exitCode()
    {
        // The host must have been told to close, or be ending by itself, before this is called;
        // otherwise the whole hostWait passes. The -1 then fails the comparison with the expected
        // 0 or 1.
        if (!started_ || WaitForSingleObject(process_.hProcess, hostWait) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<int>(code);
    }

    // The host's first thread. focusOf and PostThreadMessageW address it, so both count on the
    // window and its message loop living there.
    DWORD threadId() const { return process_.dwThreadId; }

    // The scenarios call this after exitCode(), when an ended host can add no more lines. A file
    // that cannot be opened gives an empty list, which then fails the checks for expected lines.
    std::vector<std::string> report() const
    {
        std::vector<std::string> lines;
        FILE* file = _wfopen((folder_ + L"report.txt").c_str(), L"rb");
        if (file == nullptr) {
            return lines;
        }
        // fgets takes at most 4095 characters at a time, so a longer line would arrive as several
        // entries.
        char buffer[4096];
        while (std::fgets(buffer, sizeof(buffer), file) != nullptr) {
            std::string line(buffer);
            // The file is read in binary mode, so a Windows line end arrives as \r\n and both
            // characters have to go before lines are compared.
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            lines.push_back(line);
        }
        std::fclose(file);
        return lines;
    }

private:
    std::wstring folder_;
    PROCESS_INFORMATION process_{};
    // Stays false when CreateProcessW fails; process_ then holds no handles.
    bool started_ = false;
};

void printReport(const std::vector<std::string>& lines)
{
    std::printf("--- host report ---\n");
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
}

// Every expected line occurs, in this order, with any others between.
void checkInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
    // `at` moves forward only. With the lines A, B, A and the expected A, A, the first match is at
    // 0 and the second at 2.
    std::size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        // Stops at the first line that is missing. The search has used up the report by then, so
        // every later expected line would be reported as missing too.
        if (at == lines.size()) {
            std::printf("FAILED: report lacks, in order: %s\n", want.c_str());
            ++failures;
            return;
        }
        // Steps past the match, so one report line cannot satisfy two expected ones.
        ++at;
    }
}

// The first `earlier` line comes before the first `later` one.
void checkFirstBefore(const std::vector<std::string>& lines, const std::string& earlier, const std::string& later)
{
    // Whichever of the two lines is met first decides, and the rest of the report is not read.
    for (const std::string& line : lines) {
        if (line == earlier) {
            return;
        }
        if (line == later) {
            std::printf("FAILED: %s before %s\n", later.c_str(), earlier.c_str());
            ++failures;
            return;
        }
    }
    // Reached when neither line occurs, which counts as a failure as well.
    std::printf("FAILED: report lacks %s\n", earlier.c_str());
    ++failures;
}

// rfind from position 0 can match only at the start of the line. The prefix "frame" therefore
// covers both "frame 1 host-visible 0" and "frame-callback-done host-visible 1", and every match
// counts as a failure of its own.
void checkAbsent(const std::vector<std::string>& lines, const char* prefix)
{
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            std::printf("FAILED: unexpected report line: %s\n", line.c_str());
            ++failures;
        }
    }
}

RECT windowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Client rectangles start at (0, 0), so equal rectangles mean equal sizes. A window without a
// child gives false.
bool contentFillsClient(HWND window)
{
    const HWND content = GetWindow(window, GW_CHILD);
    RECT client{};
    RECT child{};
    GetClientRect(window, &client);
    GetClientRect(content, &child);
    return content != nullptr && sameRect(client, child);
}

// GetFocus knows only the calling thread's focus; GetGUIThreadInfo can ask for a thread of another
// process. It needs cbSize filled in first. Null stands for no focus as well as for a failed call.
HWND focusOf(DWORD thread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// SendMessageW returns only after the view has handled the message, so the marker's line lands in
// the report between the effects of the step before and the step after. The expected lists use it
// to tie lines to steps.
void marker(HWND content, int number)
{
    SendMessageW(content, testEngineMarker, static_cast<WPARAM>(number), 0);
}

// Fits only the arguments that runWindow passes. Argument 2 is the one with the lone surrogate and
// arrives empty; argument 3 is U+0142 as the UTF-8 bytes C5 82. The last two lines hold the rule
// that the window stays hidden until the first frame is done.
const std::vector<std::string> startUpReport = {
    "engine assets=data\\assets icu=data\\icudtl.dat app=data\\app.so entrypoint=[] arguments=4",
    "argument 0 [a]",
    "argument 1 [b c]",
    "argument 2 []",
    "argument 3 [\xC5\x82]",
    "registrar FileSelectorPlugin",
    "plugin file-selector with-registrar",
    "registrar ProtectedStoragePlugin",
    "plugin protected-storage with-registrar",
    "registrar PrintingPlugin",
    "plugin printing with-registrar",
    "registrar UrlLauncherPlugin",
    "plugin url-launcher with-registrar",
    "next-frame-callback",
    "force-redraw",
    "frame 1 host-visible 0",
    "frame-callback-done host-visible 1",
};

// Start, messages and closing at 96 dpi.
void runWindow()
{
    setDesktopDpi(96);
    // A lone surrogate in the third argument; the ones after it keep their places.
    HostRun host(L"window", true, L" a \"b c\" x\xD800y \x0142");
    const HWND window = host.shownWindow();
    check(window != nullptr, "the window is shown");
    if (window != nullptr) {
        // A RECT holds edges, not a size: 10 + 1280 = 1290 and 10 + 720 = 730.
        check(sameRect(windowRect(window), RECT{10, 10, 1290, 730}), "window at (10, 10), 1280 by 720");
        const HWND content = GetWindow(window, GW_CHILD);
        check(content != nullptr, "the engine's view is the window's child");
        check(contentFillsClient(window), "the view fills the client area");

        // SWP_NOMOVE makes the two zeros count for nothing, so only the size changes. The view is
        // polled afterwards because it may follow a little later.
        SetWindowPos(window, nullptr, 0, 0, 1000, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        check(waitFor([&] { return contentFillsClient(window); }, 20000), "WM_SIZE: the view follows the window");

        marker(content, 1);
        // The focus is taken away first; otherwise the check after WM_ACTIVATE would pass even if
        // the host did nothing.
        SendMessageW(content, testEngineDropFocus, 0, 0);
        check(focusOf(host.threadId()) != content, "the view lost the focus");
        SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
        check(focusOf(host.threadId()) == content, "WM_ACTIVATE: the view has the focus");

        marker(content, 2);
        // The two parameters carry origin and size, from which the suggested rectangle follows:
        // 100 + 1400 = 1500 for the right edge and 50 + 800 = 850 for the bottom.
        SendMessageW(content, testEngineSendDpiChanged, MAKEWPARAM(100, 50), MAKELPARAM(1400, 800));
        check(sameRect(windowRect(window), RECT{100, 50, 1500, 850}), "WM_DPICHANGED: the suggested rectangle");
        check(waitFor([&] { return contentFillsClient(window); }, 20000), "WM_DPICHANGED: the view fills it");

        marker(content, 3);
        SendMessageW(window, WM_FONTCHANGE, 0, 0);
        marker(content, 4);
        // Posted, not sent, so the driver does not wait inside a call to a window that is being
        // destroyed.
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    check(host.exitCode() == 0, "closing the window ends the host with 0");
    const std::vector<std::string> lines = host.report();
    std::vector<std::string> expected = startUpReport;
    expected.insert(expected.end(), {
        "marker 1",
        "toplevel WM_ACTIVATE",
        "view-focus",
        "marker 2",
        "toplevel WM_DPICHANGED",
        "toplevel WM_SIZE",
        "marker 3",
        "toplevel WM_FONTCHANGE",
        "reload-fonts",
        "marker 4",
        // The host window still answers for itself while it goes, and COM is still up.
        "controller-destroy title [Zelbrin One]",
        "engine-destroy",
        "com-uninitialize",
        "class-registered-at-exit 0",
    });
    checkInOrder(lines, expected);
    // checkInOrder alone would accept com-uninitialize, engine-destroy, com-uninitialize, since it
    // skips lines that do not match. This also rules out an early com-uninitialize.
    checkFirstBefore(lines, "engine-destroy", "com-uninitialize");
    if (failures != 0) {
        printReport(lines);
    }
}

// The window's first place and size on a scaled monitor.
void runScaled(DWORD dpi, const RECT& expected)
{
    setDesktopDpi(dpi);
    HostRun host(dpi == 120 ? L"dpi120" : L"dpi144", true, L"");
    const HWND window = host.shownWindow();
    check(window != nullptr, "the window is shown");
    if (window != nullptr) {
        const RECT actual = windowRect(window);
        // check() prints only its text, so the actual edges are printed here for comparison.
        if (!sameRect(actual, expected)) {
            std::printf("window rect %ld %ld %ld %ld\n", actual.left, actual.top, actual.right, actual.bottom);
        }
        check(sameRect(actual, expected), "window scaled to the monitor");
        check(contentFillsClient(window), "the view fills the client area");
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    check(host.exitCode() == 0, "exit code 0");
    // Puts the unscaled value back, since the registry would keep the scaled one after this run.
    setDesktopDpi(96);
    if (failures != 0) {
        printReport(host.report());
    }
}

void runWithoutApplication()
{
    setDesktopDpi(96);
    HostRun host(L"noapp", false, L"");
    // Nothing closes the host here: it has to give up by itself when data\app.so is absent.
    check(host.exitCode() == 1, "a failing view controller ends the host with 1");
    const std::vector<std::string> lines = host.report();
    checkInOrder(lines, {"Failed to create view controller.", "class-registered-at-exit 0"});
    checkAbsent(lines, "frame");
    checkAbsent(lines, "registrar");
    // Looks for the class with any title and in any process, so a window left by another run fails
    // this too.
    check(FindWindowW(windowClassName, nullptr) == nullptr, "no window is left");
    if (failures != 0) {
        printReport(lines);
    }
}

// The loop ends while the window is still open: the window object, and the engine with it,
// must go before COM does.
void runQuitWhileOpen()
{
    setDesktopDpi(96);
    HostRun host(L"quit", true, L"");
    const HWND window = host.shownWindow();
    check(window != nullptr, "the window is shown");
    // Ends the message loop without WM_CLOSE, so the window still exists when the loop returns.
    // Waiting for the shown window first matters: a thread without a message queue cannot receive
    // posted thread messages.
    PostThreadMessageW(host.threadId(), WM_QUIT, 0, 0);
    check(host.exitCode() == 0, "exit code 0");
    const std::vector<std::string> lines = host.report();
    checkInOrder(lines, {"controller-destroy title [Zelbrin One]", "engine-destroy", "com-uninitialize",
                         "class-registered-at-exit 0"});
    checkFirstBefore(lines, "engine-destroy", "com-uninitialize");
    if (failures != 0) {
        printReport(lines);
    }
}

std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name)
{
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || value == nullptr) {
        return L"<none>";
    }
    return value;
}

void runResources()
{
    const std::wstring exe = driverFolder() + L"zelbrin_one.exe";
    DWORD ignored = 0;
    // A file without a version resource gives size 0 and so an empty vector. The check below then
    // skips the read, and the function returns before anything is queried.
    std::vector<BYTE> info(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    check(!info.empty() && GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()),
          "the version resource");
    if (info.empty()) {
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr,
          "fixed version information");
    if (fixed != nullptr) {
        // MAKELONG takes the low word first, while the major number sits in the high word:
        // MAKELONG(1, 0) is 0.1 and MAKELONG(7, 0) is 0.7, together 0.1.0.7.
        check(fixed->dwFileVersionMS == MAKELONG(1, 0) && fixed->dwFileVersionLS == MAKELONG(7, 0),
              "file version 0.1.0.7");
        check(fixed->dwProductVersionMS == MAKELONG(1, 0) && fixed->dwProductVersionLS == MAKELONG(7, 0),
              "product version 0.1.0.7");
    }
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } strings[] = {
        {L"FileDescription", L"Zelbrin One"},   {L"ProductName", L"Zelbrin One"},
        {L"InternalName", L"zelbrin_one"},      {L"OriginalFilename", L"zelbrin_one.exe"},
        {L"FileVersion", L"0.1.0+7"},           {L"ProductVersion", L"0.1.0+7"},
        {L"CompanyName", L"Zelbrin"},
    };
    for (const auto& entry : strings) {
        if (versionString(info, entry.name) != entry.value) {
            std::printf("FAILED: version string %ls is [%ls]\n", entry.name, versionString(info, entry.name).c_str());
            ++failures;
        }
    }

    // Mapped as data, the exe gives access to its resources without running any of its code.
    const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    check(module != nullptr, "load the host as data");
    if (module == nullptr) {
        return;
    }
    const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    check(manifest != nullptr, "the manifest");
    if (manifest != nullptr) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        // Resource data has no terminating zero, so the length has to come from SizeofResource.
        const std::string xml(text, SizeofResource(module, manifest));
        for (const char* part : {"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                 "PerMonitorV2</dpiAwareness>",
                                 "level=\"asInvoker\" uiAccess=\"false\"",
                                 "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
            if (xml.find(part) == std::string::npos) {
                std::printf("FAILED: manifest lacks %s\n", part);
                ++failures;
            }
        }
    }
    const HRSRC iconGroup = FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
    check(iconGroup != nullptr, "icon group 101");
    if (iconGroup != nullptr) {
        // GRPICONDIR: reserved, type, count, then 14-byte entries starting with width.
        const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, iconGroup)));
        // Two bytes with the low one first: 04 00 gives 4.
        const int count = group[4] | (group[5] << 8);
        std::vector<int> sizes;
        for (int i = 0; i < count; ++i) {
            // The header takes 6 bytes, so the entries start at 6, 20, 34 and so on.
            const BYTE* entry = group + 6 + 14 * i;
            const int bits = entry[6] | (entry[7] << 8);
            check(bits == 32, "32-bit icon images");
            // The width is a single byte, which cannot hold 256; the format stores 0 for it.
            sizes.push_back(entry[0] == 0 ? 256 : entry[0]);
        }
        check(sizes == std::vector<int>({256, 48, 32, 16}), "icon images of 256, 48, 32 and 16 pixels");
    }
    // Only now, because the manifest and icon pointers above lead into the loaded module.
    FreeLibrary(module);
}

// Holds wine's desktop for the whole session: without a user it closes a second after each
// scenario, and the next one has to start it again, which under load outlasts wine's own wait.
int keepDesktop(const wchar_t* readyFile)
{
    const HWND holder = CreateWindowExW(0, L"STATIC", L"wine session", 0, 0, 0, 1, 1, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (holder == nullptr || GetDesktopWindow() == nullptr) {
        std::printf("no desktop\n");
        return 1;
    }
    // The file is created after the window and the desktop exist, so its appearance tells whoever
    // waits that the desktop is ready.
    const HANDLE ready = CreateFileW(readyFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
    CloseHandle(ready);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison with 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // Window coordinates in physical pixels, as the host sees them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Without an argument the scenario is empty and ends as unknown with code 2, which stays apart
    // from the 1 of a failed scenario. The same happens to keep-desktop without a file name.
    const std::wstring scenario = argc > 1 ? argv[1] : L"";
    if (scenario == L"keep-desktop" && argc > 2) {
        return keepDesktop(argv[2]);
    }
    if (scenario == L"window") {
        runWindow();
    } else if (scenario == L"dpi120") {
        // 120 / 96 is 1.25: the origin 10 becomes 12.5 and is cut to 12, the size becomes 1600 by
        // 900, and the far edges are 12 + 1600 = 1612 and 12 + 900 = 912.
        runScaled(120, RECT{12, 12, 1612, 912});
    } else if (scenario == L"dpi144") {
        // 144 / 96 is 1.5: the origin is 15 and the size 1920 by 1080, so the edges are 1935 and
        // 1095.
        runScaled(144, RECT{15, 15, 1935, 1095});
    } else if (scenario == L"no-application") {
        runWithoutApplication();
    } else if (scenario == L"quit-while-open") {
        runQuitWhileOpen();
    } else if (scenario == L"resources") {
        runResources();
    } else {
        std::printf("unknown scenario\n");
        return 2;
    }
    std::printf("%s\n", failures == 0 ? "passed" : "failed");
    return failures == 0 ? 0 : 1;
}
