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
//   program_driver failed-start <program.exe> <folder for screenshots>
//       the program's folder cannot be made: the program says so and, once that message is
//       dismissed, ends by itself with exit code 1
//   program_driver second-start <program.exe> <folder for screenshots>
//       the program opens on the workspace, not on the wizard; an order is stored with a new
//       client and vehicle, its PDF saved through the file dialog as <folder>\order.pdf; a
//       backup with a password is made as <folder>\workspace.zelbrinbackup and restored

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
    const wchar_t* className;  // any class when null
    HWND found;
};

// The first visible top-level window of the process, of the class when one is given.
HWND visibleWindow(DWORD process, const wchar_t* className = nullptr)
{
    WindowSearch search{process, className, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* wanted = reinterpret_cast<WindowSearch*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (owner == wanted->process && IsWindowVisible(window) &&
                (wanted->className == nullptr || std::wstring(name) == wanted->className)) {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND visibleMainWindow(DWORD process)
{
    return visibleWindow(process, L"ZELBRIN_ONE_WINDOW");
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

// How many pixels two shots of the same window differ in; all when the sizes differ.
std::size_t changedPixels(const Shot& a, const Shot& b)
{
    if (a.pixels.size() != b.pixels.size()) {
        return a.pixels.size() + b.pixels.size();
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        changed += ((a.pixels[i] ^ b.pixels[i]) & 0xFFFFFFu) != 0 ? 1 : 0;
    }
    return changed;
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

// Selects the whole line of the focused text field: Home, then Shift+End.
void selectLine()
{
    INPUT inputs[6]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
    }
    inputs[0].ki.wVk = VK_HOME;
    inputs[1].ki.wVk = VK_HOME;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[2].ki.wVk = VK_SHIFT;
    inputs[3].ki.wVk = VK_END;
    inputs[4].ki.wVk = VK_END;
    inputs[4].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[5].ki.wVk = VK_SHIFT;
    inputs[5].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(6, inputs, sizeof(INPUT));
    Sleep(300);
}

// The process's visible standard dialog (the native file dialog), or none.
HWND visibleDialog(DWORD process)
{
    return visibleWindow(process, L"#32770");
}

std::uint64_t fileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return 0;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// One run of the program: started in its folder, its window found, closed at the end.
class ProgramRun {
public:
    enum class Wait { forMainWindow, forNothing };

    ProgramRun(const std::wstring& program, const std::wstring& shots, Wait wait = Wait::forMainWindow)
        : shots_(shots)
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
        if (wait == Wait::forNothing) {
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
    [[nodiscard]] DWORD processId() const { return process_.dwProcessId; }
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

    // Waits until the window has stopped changing (a text cursor may still blink) and
    // returns how it looks then.
    Shot settled()
    {
        Shot last = capture(window_);
        const ULONGLONG end = GetTickCount64() + 20000;
        while (GetTickCount64() < end) {
            Sleep(300);
            Shot now = capture(window_);
            const bool still = changedPixels(last, now) < 400;
            last = std::move(now);
            if (still) {
                break;
            }
        }
        return last;
    }

    // A click at a point of the client area that must change what the window shows (a page,
    // a dialog, a focused field); waits for that change and for the window to settle.
    void clickThrough(int x, int y, const char* what)
    {
        // Past a step that went wrong the points no longer mean anything: the road ends there.
        if (failures > 0) {
            return;
        }
        const Shot before = settled();
        click(window_, x, y);
        const bool changed = waitFor([&] { return changedPixels(before, capture(window_)) >= 400; }, 30000);
        check(changed, what);
        settled();
    }

    // The native file dialog that the program opens: the path typed into its name field, as a
    // user would, and Enter.
    bool chooseFile(const std::wstring& path)
    {
        if (failures > 0) {
            return false;
        }
        HWND dialog = nullptr;
        if (!waitFor([&] { return (dialog = visibleDialog(process_.dwProcessId)) != nullptr; }, 60000)) {
            return false;
        }
        SetForegroundWindow(dialog);
        Sleep(500);
        selectLine();
        type(path);
        press(VK_RETURN);
        return waitFor([&] { return visibleDialog(process_.dwProcessId) == nullptr; }, 30000);
    }

    // Closes the window as its close button does; the process must end with exit code 0.
    void close()
    {
        if (window_ != nullptr) {
            PostMessageW(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) {
                // Kept to show what holds the program open.
                saveBitmap(capture(window_), shots_ + L"\\not_closed.bmp");
            }
        }
        expectEnd(0, "the process ends when its window closes");
    }

    // The process must end by itself, with that exit code.
    void expectEnd(DWORD expected, const char* what)
    {
        const bool ended = WaitForSingleObject(process_.hProcess, 120000) == WAIT_OBJECT_0;
        check(ended, what);
        DWORD exitCode = STILL_ACTIVE;
        if (ended) {
            GetExitCodeProcess(process_.hProcess, &exitCode);
        }
        std::printf("exit code %lu\n", exitCode);
        check(exitCode == expected, expected == 0 ? "the exit code is 0" : "the exit code tells of the failure");
    }

private:
    std::wstring shots_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Any visible top-level window of the process, or none.
HWND anyVisibleWindow(DWORD process)
{
    return visibleWindow(process);
}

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
        // The store may take its write a moment after the workspace's file appears.
        std::string key;
        waitFor([&] { return (key = storedKey()).size() >= 16; }, 30000);
        check(key.size() >= 16, "the database key is in the Credential Manager");
        check(!key.empty() && !anyFileHolds(workspaceFolder(), key), "no file of the program's folder holds the key");
    }
    run.close();
    return failures == 0 ? 0 : 1;
}

// Points of the 1280x720 window's client area, as the program lays its screens out there.
namespace at {
constexpr POINT emptyCorner{1262, 686};
constexpr POINT ordersTab{384, 29};
constexpr POINT settingsTab{935, 29};
constexpr POINT newOrder{1158, 92};
constexpr POINT chooseClient{231, 155};
constexpr POINT chooseVehicle{553, 155};
constexpr POINT pickerNew{830, 631};
constexpr POINT clientSave{858, 447};
constexpr POINT vehicleSave{858, 615};
constexpr POINT firstLine{205, 391};
constexpr POINT orderSave{1072, 342};
constexpr POINT orderPrint{1072, 392};
constexpr POINT savePdf{1074, 92};
constexpr POINT backupSection{95, 288};
constexpr POINT backupCreate{349, 231};
constexpr POINT backupRepeat{620, 386};
constexpr POINT backupSave{797, 499};
constexpr POINT restore{493, 231};
constexpr POINT restoreConfirm{778, 402};
constexpr POINT restorePassword{825, 430};
}  // namespace at

// Whether the light page background at that point is dimmed, as the guided tour does.
bool isDimmed(const Shot& shot, POINT point)
{
    if (shot.pixels.empty() || point.x >= shot.width || point.y >= shot.height) {
        return false;
    }
    const std::uint32_t pixel = shot.pixels[static_cast<std::size_t>(point.y) * shot.width + point.x];
    return ((pixel >> 16) & 0xFF) < 160 && ((pixel >> 8) & 0xFF) < 160 && (pixel & 0xFF) < 160;
}

void clickThrough(ProgramRun& run, POINT point, const char* what)
{
    run.clickThrough(point.x, point.y, what);
}

// An order with a new client and vehicle made in the order editor's own pickers, stored; its
// print page saves the PDF.
void storeOrderAndSavePdf(ProgramRun& run, const std::wstring& shots)
{
    // The guided tour goes on with the steps not shown yet, dimming the page around its card;
    // its focus stays in the card, on "next", after which Tab comes round to "skip all".
    const bool tour = waitFor([&] { return isDimmed(run.settled(), at::emptyCorner); }, 30000);
    std::printf("guided tour: %s\n", tour ? "shown" : "not shown");
    if (tour) {
        press(VK_TAB);
        press(VK_SPACE);
        check(waitFor([&] { return !isDimmed(run.settled(), at::emptyCorner); }, 30000), "the guided tour is skipped");
    }
    clickThrough(run, at::ordersTab, "the orders page opens");
    clickThrough(run, at::newOrder, "the order editor opens");
    clickThrough(run, at::chooseClient, "the client picker opens");
    clickThrough(run, at::pickerNew, "the new client's form opens");
    type(L"Zofia Wiśniewska");
    press(VK_TAB);
    type(L"600123456");
    clickThrough(run, at::clientSave, "the new client goes into the order");
    clickThrough(run, at::chooseVehicle, "the vehicle picker opens");
    clickThrough(run, at::pickerNew, "the new vehicle's form opens");
    type(L"Škoda");
    press(VK_TAB);
    type(L"Octavia");
    press(VK_TAB);
    type(L"EL 4711K");
    clickThrough(run, at::vehicleSave, "the new vehicle goes into the order");
    clickThrough(run, at::firstLine, "the first line takes the focus");
    type(L"Wymiana klocków hamulcowych");
    press(VK_TAB);
    type(L"250");
    press(VK_TAB);
    type(L"180");
    run.screenshot(L"order_editor");
    clickThrough(run, at::orderSave, "the order is stored");
    run.screenshot(L"order_stored");
    clickThrough(run, at::orderPrint, "the print page opens");
    run.screenshot(L"print_page");
    const std::wstring pdf = shots + L"\\order.pdf";
    DeleteFileW(pdf.c_str());
    click(run.window(), at::savePdf.x, at::savePdf.y);
    check(run.chooseFile(pdf), "the file dialog takes the PDF's path");
    check(waitFor([&] { return readFile(pdf).rfind("%PDF-", 0) == 0; }, 60000), "the PDF is saved where chosen");
}

// A backup with a password through the file dialog, then restored from that file.
void backUpAndRestore(ProgramRun& run, const std::wstring& shots)
{
    const std::wstring password = L"Hasło-kopii-2026";
    clickThrough(run, at::settingsTab, "the settings open");
    clickThrough(run, at::backupSection, "the backup section opens");
    clickThrough(run, at::backupCreate, "the backup's password form opens");
    type(password);
    click(run.window(), at::backupRepeat.x, at::backupRepeat.y);
    type(password);
    const std::wstring backup = shots + L"\\workspace.zelbrinbackup";
    DeleteFileW(backup.c_str());
    click(run.window(), at::backupSave.x, at::backupSave.y);
    check(run.chooseFile(backup), "the file dialog takes the backup's path");
    // Written to a temporary name and renamed: once there, it is whole.
    check(waitFor([&] { return fileSize(backup) > 0; }, 120000), "the backup is saved where chosen");
    const std::string content = readFile(backup);
    check(content.rfind("ZELBACK", 0) == 0, "the backup file starts with its format's mark");
    check(content.find("Wiśniewska") == std::string::npos && content.find("Octavia") == std::string::npos,
          "the backup holds no client or vehicle in plain text");
    run.screenshot(L"backup_made");

    const std::string before = readFile(workspaceFolder() + L"\\workspace.json");
    clickThrough(run, at::restore, "the restore asks first");
    click(run.window(), at::restoreConfirm.x, at::restoreConfirm.y);
    check(run.chooseFile(backup), "the file dialog takes the backup to restore");
    run.settled();
    type(password);
    click(run.window(), at::restorePassword.x, at::restorePassword.y);
    // A restore opens the backup's data as a new workspace and points the program at it.
    const bool restored = waitFor(
        [&] {
            const std::string now = readFile(workspaceFolder() + L"\\workspace.json");
            return !now.empty() && now != before;
        },
        120000);
    check(restored, "the restore switches the program to the restored workspace");
    run.screenshot(L"restored");
    press(VK_RETURN);
    clickThrough(run, at::ordersTab, "the orders page opens on the restored data");
    run.screenshot(L"orders_restored");
}

int failedStart(const std::wstring& program, const std::wstring& shots)
{
    ProgramRun run(program, shots, ProgramRun::Wait::forNothing);
    HWND message = nullptr;
    const bool told = waitFor([&] { return (message = anyVisibleWindow(run.processId())) != nullptr; }, startWait);
    check(told, "the program says that it cannot start");
    if (told) {
        check(visibleMainWindow(run.processId()) == nullptr, "the main window stays hidden");
        // Drawn once it has settled.
        Sleep(1500);
        const Shot shot = capture(message);
        check(saveBitmap(shot, shots + L"\\failed_start.bmp"), "the screenshot is written");
        SetForegroundWindow(message);
        Sleep(300);
        press(VK_RETURN);
    }
    run.expectEnd(1, "the process ends by itself once the message is dismissed");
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
        if (failures == 0) {
            storeOrderAndSavePdf(run, shots);
        }
        if (failures == 0) {
            backUpAndRestore(run, shots);
        }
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
        if (command == L"failed-start") {
            return failedStart(argv[2], argv[3]);
        }
    }
    std::fputs("usage: program_driver start|first-start|second-start|failed-start <program.exe> <screenshot folder>\n", stderr);
    return 2;
}
