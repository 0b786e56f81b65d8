// Drives the real Windows program as a user would, under wine: starts zelbrin_one.exe, waits
// for its window to show drawn content, keeps screenshots, acts with the mouse and keyboard,
// checks where the program keeps its files and its key, closes the window and checks the
// exit code. Exit code 0 when everything held.
//
//   program_driver start <program.exe> <folder for screenshots>
//       starts and closes the program
//   program_driver first-start <program.exe> <folder for screenshots>
//       the first-run wizard makes a workspace; its key is in the Credential Manager and in
//       none of the program's files
//   program_driver second-start <program.exe> <folder for screenshots>
//       the program opens on the workspace, not on the wizard

#include <shlobj.h>
#include <wincred.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

int failures = 0;

void check(bool condition, const char* what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!condition) {
        ++failures;
    }
}

// Generous: a loaded machine may take a minute to start a wine process with Qt.
constexpr ULONGLONG startWait = 180000;

bool waitFor(const std::function<bool()>& condition, ULONGLONG milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(100);
    }
    return true;
}

struct WindowSearch {
    DWORD process;
    HWND found;
};

HWND visibleMainWindow(DWORD process)
{
    WindowSearch search{process, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<WindowSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (owner == wanted->process && IsWindowVisible(window) &&
                std::wstring(className) == L"ZELBRIN_ONE_WINDOW") {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window's client area as the screen shows it, 32-bit pixels, top row first.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

Shot capture(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Shot shot;
    shot.width = client.right;
    shot.height = client.bottom;
    if (shot.width <= 0 || shot.height <= 0) {
        return {};
    }
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(first, first + static_cast<std::size_t>(shot.width) * shot.height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

std::size_t colours(const Shot& shot)
{
    std::set<std::uint32_t> seen;
    for (const std::uint32_t pixel : shot.pixels) {
        seen.insert(pixel & 0xFFFFFFu);
        if (seen.size() > 1000) {
            break;
        }
    }
    return seen.size();
}

bool saveBitmap(const Shot& shot, const std::wstring& path)
{
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = shot.width;
    header.biHeight = -shot.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(shot.pixels.size() * sizeof(std::uint32_t));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + bytes;
    const HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) != 0;
    ok = ok && WriteFile(out, &header, sizeof(header), &written, nullptr) != 0;
    ok = ok && WriteFile(out, shot.pixels.data(), bytes, &written, nullptr) != 0;
    CloseHandle(out);
    return ok;
}

std::wstring roamingFolder()
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) {
        folder = path;
    }
    CoTaskMemFree(path);
    return folder;
}

// The database key's entry, as the program names it in the protected store.
constexpr wchar_t keyEntry[] = L"dorvane_k_database_key";

std::wstring workspaceFolder()
{
    return roamingFolder() + L"\\Zelbrin\\Zelbrin One";
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The stored key's bytes, or none.
std::string storedKey()
{
    DWORD count = 0;
    PCREDENTIALW* credentials = nullptr;
    std::string key;
    if (CredEnumerateW(nullptr, 0, &count, &credentials)) {
        for (DWORD i = 0; i < count; ++i) {
            const std::wstring target = credentials[i]->TargetName ? credentials[i]->TargetName : L"";
            if (target.find(keyEntry) != std::wstring::npos) {
                const auto* blob = reinterpret_cast<const char*>(credentials[i]->CredentialBlob);
                key.assign(blob, blob + credentials[i]->CredentialBlobSize);
            }
        }
        CredFree(credentials);
    }
    return key;
}

std::string readFile(const std::wstring& path)
{
    std::string content;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return content;
    }
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    CloseHandle(file);
    return content;
}

// Whether any file below the folder holds the bytes.
bool anyFileHolds(const std::wstring& folder, const std::string& bytes)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool held = false;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            held = anyFileHolds(path, bytes);
        } else {
            held = readFile(path).find(bytes) != std::string::npos;
        }
    } while (!held && FindNextFileW(search, &found));
    FindClose(search);
    return held;
}

// Input as a user gives it: the pointer at a point of the window's client area, a click, keys.
void click(HWND window, int x, int y)
{
    SetForegroundWindow(window);
    POINT point{x, y};
    ClientToScreen(window, &point);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dx = static_cast<LONG>((point.x * 65535LL) / (width - 1));
    inputs[0].mi.dy = static_cast<LONG>((point.y * 65535LL) / (height - 1));
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].type = INPUT_MOUSE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    Sleep(700);
}

// Unicode characters, so that Polish letters arrive as typed.
void type(const std::wstring& text)
{
    for (const wchar_t unit : text) {
        INPUT inputs[2]{};
        inputs[0].type = INPUT_KEYBOARD;
        inputs[0].ki.wScan = unit;
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1] = inputs[0];
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, inputs, sizeof(INPUT));
        Sleep(30);
    }
    Sleep(300);
}

void press(WORD key)
{
    INPUT inputs[2]{};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = key;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    Sleep(300);
}

// One run of the program: started in its folder, its window found, closed at the end.
class ProgramRun {
public:
    ProgramRun(const std::wstring& program, const std::wstring& shots) : shots_(shots)
    {
        const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.c_str(), &startup, &process_)) {
            std::printf("FAILED: cannot start the program (error %lu)\n", GetLastError());
            ++failures;
            return;
        }
        check(waitFor([&] { return (window_ = visibleMainWindow(process_.dwProcessId)) != nullptr; }, startWait),
              "the main window shows");
    }

    ~ProgramRun()
    {
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    [[nodiscard]] HWND window() const { return window_; }
    [[nodiscard]] int clientWidth() const
    {
        RECT client{};
        GetClientRect(window_, &client);
        return client.right;
    }
    [[nodiscard]] int clientHeight() const
    {
        RECT client{};
        GetClientRect(window_, &client);
        return client.bottom;
    }

    // Waits for drawn content (text, fields and buttons give many colours; an empty or
    // unpainted window has one or two) and keeps it as <name>.bmp.
    Shot screenshot(const wchar_t* name)
    {
        Shot shot;
        const bool drawn = waitFor(
            [&] {
                shot = capture(window_);
                return colours(shot) >= 64;
            },
            60000);
        std::printf("screenshot %ls: %dx%d, %zu colours\n", name, shot.width, shot.height, colours(shot));
        check(drawn, "the window shows drawn content");
        check(saveBitmap(shot, shots_ + L"\\" + name + L".bmp"), "the screenshot is written");
        return shot;
    }

    // Closes the window as its close button does; the process must end with exit code 0.
    void close()
    {
        if (window_ != nullptr) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
        }
        const bool ended = WaitForSingleObject(process_.hProcess, 120000) == WAIT_OBJECT_0;
        check(ended, "the process ends when its window closes");
        DWORD exitCode = 1;
        if (ended) {
            GetExitCodeProcess(process_.hProcess, &exitCode);
        }
        std::printf("exit code %lu\n", exitCode);
        check(exitCode == 0, "the exit code is 0");
    }

private:
    std::wstring shots_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// The wizard's "next" button, at the bottom right of every step.
void next(ProgramRun& run)
{
    click(run.window(), run.clientWidth() - 94, run.clientHeight() - 37);
}

int start(const std::wstring& program, const std::wstring& shots)
{
    ProgramRun run(program, shots);
    if (run.window() != nullptr) {
        run.screenshot(L"start");
        wchar_t title[128] = {};
        GetWindowTextW(run.window(), title, 128);
        check(std::wstring(title).find(L"Zelbrin One") != std::wstring::npos, "the window's title names the program");
        check(exists(workspaceFolder()), "the program's folder is in the roaming application data");
    }
    run.close();
    return failures == 0 ? 0 : 1;
}

int firstStart(const std::wstring& program, const std::wstring& shots)
{
    check(!exists(workspaceFolder() + L"\\workspace.json"), "no workspace before the first start");
    ProgramRun run(program, shots);
    if (run.window() != nullptr) {
        run.screenshot(L"wizard");
        // Language (Polish, chosen), then an empty start, the workshop, the settings.
        next(run);
        const int column = 340 + (run.clientWidth() - 340) / 2;
        click(run.window(), column, 116);
        next(run);
        type(L"Jan Kowalczyk");
        press(VK_TAB);
        type(L"Auto-Serwis Łódź");
        press(VK_TAB);
        type(L"ul. Źródlana 7");
        run.screenshot(L"wizard_workshop");
        next(run);
        next(run);
        const bool created = waitFor([] { return exists(workspaceFolder() + L"\\workspace.json"); }, 120000);
        check(created, "the wizard makes the workspace");
        run.screenshot(L"wizard_done");
        const std::string key = storedKey();
        check(key.size() >= 16, "the database key is in the Credential Manager");
        check(!key.empty() && !anyFileHolds(workspaceFolder(), key), "no file of the program's folder holds the key");
    }
    run.close();
    return failures == 0 ? 0 : 1;
}

int secondStart(const std::wstring& program, const std::wstring& shots)
{
    ProgramRun run(program, shots);
    if (run.window() != nullptr) {
        const Shot shot = run.screenshot(L"second_start");
        // The wizard's first step has its orange "next" button there; the workspace's
        // screens do not.
        const int x = shot.width - 94;
        const int y = shot.height - 37;
        const std::uint32_t pixel = shot.pixels.empty() ? 0 : shot.pixels[static_cast<std::size_t>(y) * shot.width + x];
        const int red = (pixel >> 16) & 0xFF;
        const int blue = pixel & 0xFF;
        check(!(red > 200 && blue < 80), "the program opens on the workspace, not on the wizard");
    }
    run.close();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4) {
        const std::wstring command = argv[1];
        if (command == L"start") {
            return start(argv[2], argv[3]);
        }
        if (command == L"first-start") {
            return firstStart(argv[2], argv[3]);
        }
        if (command == L"second-start") {
            return secondStart(argv[2], argv[3]);
        }
    }
    std::fputs("usage: program_driver start|first-start|second-start <program.exe> <screenshot folder>\n", stderr);
    return 2;
}
