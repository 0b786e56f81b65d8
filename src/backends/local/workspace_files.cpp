/*
 * Reads, writes, renames and removes files and folders, with a Windows and a POSIX implementation
 * behind the same functions. Size-limited reads and durable writes run through two shared loops
 * that take the platform's call as a lambda. A durable write flushes, then closes with a check.
 * The atomic replacement relies on that order: it clears the temporary path, writes a new file
 * there and renames it over the target only after the write has succeeded. File-system failures
 * become FileError, except in the quiet removals, and small guard objects close an open file when
 * an exception passes through.
 */
#include "backends/local/workspace_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// UTF-16 is converted by std::filesystem itself, so names outside ASCII do not depend on the
// narrow code page of Windows.
std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Reads through `read` (how many bytes it put there, 0 at the end; it throws on an error) up
// to one byte past the limit, so that a file that grows meanwhile is still refused.
template <typename Read>
QByteArray readUpTo(const QString& path, qint64 maxBytes, Read read)
{
    // The buffer starts uninitialized because only the first `total` bytes, those that `read`
    // filled, survive the truncate below. maxBytes must not be negative.
    QByteArray bytes(static_cast<qsizetype>(maxBytes + 1), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const qsizetype step = read(bytes.data() + total, bytes.size() - total);
        if (step == 0) {
            break;
        }
        total += step;
    }
    // With a limit of 10 the buffer has 11 bytes. A file of 10 bytes ends on a read of 0 with
    // total 10 and passes; a longer one fills all 11 and is refused.
    if (total > maxBytes) {
        throw FileError(QStringLiteral("file too large: ") + path);
    }
    bytes.truncate(total);
    return bytes;
}

// Writes everything through `write` (how many bytes it took; it throws on an error and when
// it took none, a full disk).
template <typename Write>
void writeAll(const char* data, std::size_t size, Write write)
{
    // Each pass goes on after the bytes already taken, since one call may take fewer than it was
    // offered. With size 0 `write` is not called at all, and the file stays empty.
    std::size_t written = 0;
    while (written < size) {
        written += write(data + written, size - written);
    }
}

#ifdef Q_OS_WIN
std::wstring widePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The error code comes in as an argument because calls made while the text is built could change
// the thread's last error.
QString describeWindows(const QString& what, const QString& path, DWORD error)
{
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") +
           QString::fromStdString(std::system_category().message(static_cast<int>(error)));
}

// A file handle closed when it goes; closing is checked where it matters.
class Handle final {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    [[nodiscard]] HANDLE get() const { return handle_; }
    bool release()
    {
        const bool closed = CloseHandle(handle_) != 0;
        // Marks the handle as gone, so that the destructor does not close it again.
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};
#else
QString describe(const QString& what, const QString& path, int error)
{
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// Owns one open file descriptor and closes it on every way out, including an exception; a negative
// value means that there is nothing to close.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    // Closing can report a late write error, so it is checked, not left to the destructor.
    int release()
    {
        const int result = ::close(fd_);
        // Given up even when close failed: the number may already belong to another file, which a
        // second close would hit.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};
#endif

}  // namespace

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it has read so far when it fails, so only the error state tells a
    // partial result from a whole file.
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    return bytes;
}

#ifdef Q_OS_WIN
QByteArray readSmallFile(const QString& path, qint64 maxBytes)
{
    // Sharing for reading and writing lets the open succeed while another program has the file
    // open for writing.
    Handle file(CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        throw FileError(describeWindows(QStringLiteral("cannot open"), path, GetLastError()));
    }
    // Pipes and character devices such as the console are refused here, before anything is read
    // from them.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw FileError(QStringLiteral("not a regular file: ") + path);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        throw FileError(describeWindows(QStringLiteral("cannot read"), path, GetLastError()));
    }
    // Refuses early by the size at this moment; readUpTo holds the limit if the file grows
    // afterwards.
    if (size.QuadPart > maxBytes) {
        throw FileError(QStringLiteral("file too large: ") + path);
    }
    return readUpTo(path, maxBytes, [&](char* at, qsizetype room) -> qsizetype {
        DWORD step = 0;
        // ReadFile takes a 32-bit count, so a larger request is cut to 1 GiB and the loop in
        // readUpTo asks again for the rest.
        const auto wanted = static_cast<DWORD>(std::min<qsizetype>(room, 1 << 30));
        if (!ReadFile(file.get(), at, wanted, &step, nullptr)) {
            throw FileError(describeWindows(QStringLiteral("cannot read"), path, GetLastError()));
        }
        return step;
    });
}

namespace {

// The profile's own folders are the user's alone by their inherited permissions.
void writeHandleDurably(const QString& path, DWORD creation, const char* data, std::size_t size)
{
    // Share mode 0 keeps others from opening the file until it is closed. The caller's `creation`
    // decides what happens when something already exists at the path.
    Handle file(CreateFileW(widePath(path).c_str(), GENERIC_WRITE, 0, nullptr, creation,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        throw FileError(describeWindows(QStringLiteral("cannot create"), path, GetLastError()));
    }
    writeAll(data, size, [&](const char* at, std::size_t left) -> std::size_t {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1U << 30));
        DWORD step = 0;
        if (!WriteFile(file.get(), at, chunk, &step, nullptr)) {
            throw FileError(describeWindows(QStringLiteral("cannot write"), path, GetLastError()));
        }
        if (step == 0) {
            // The call itself succeeded, so there is no last error to report and the code is given
            // by hand. Without this throw writeAll would repeat the same call without end.
            throw FileError(describeWindows(QStringLiteral("cannot write"), path, ERROR_DISK_FULL));
        }
        return step;
    });
    // The data must be on the disk before the file counts as written: replaceFileAtomically
    // renames right after this function returns.
    if (!FlushFileBuffers(file.get())) {
        throw FileError(describeWindows(QStringLiteral("cannot flush"), path, GetLastError()));
    }
    if (!file.release()) {
        throw FileError(describeWindows(QStringLiteral("cannot close"), path, GetLastError()));
    }
}

}  // namespace

// An existing file is emptied at once, so a failure midway leaves a partial file at the path. Use
// replaceFileAtomically where the old content must survive.
void writeFileDurably(const QString& path, const char* data, std::size_t size)
{
    writeHandleDurably(path, CREATE_ALWAYS, data, size);
}

void renameReplacing(const QString& from, const QString& to)
{
    // Without the replace flag the move fails when the target exists; write-through makes the call
    // return only once the move is on the disk. Copying is not allowed by the flags, so a move to
    // another volume fails.
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw FileError(describeWindows(QStringLiteral("cannot rename %1 to").arg(from), to, GetLastError()));
    }
}

namespace {

void removeStaleFile(const QString& path)
{
    // A missing file is the usual case and counts as done.
    if (!DeleteFileW(widePath(path).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        throw FileError(describeWindows(QStringLiteral("cannot delete"), path, GetLastError()));
    }
}

void writeNewFileDurably(const QString& path, const QByteArray& bytes)
{
    // CREATE_NEW fails when the path is already taken, where CREATE_ALWAYS would overwrite.
    writeHandleDurably(path, CREATE_NEW, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace
#else
QByteArray readSmallFile(const QString& path, qint64 maxBytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    // A FIFO is not even opened: opening one for reading waits for a writer.
    struct stat before {};
    // stat follows links, so a link to a regular file passes and is judged by its target.
    if (::stat(encoded.constData(), &before) != 0) {
        throw FileError(describe(QStringLiteral("cannot open"), path, errno));
    }
    if (!S_ISREG(before.st_mode)) {
        throw FileError(QStringLiteral("not a regular file: ") + path);
    }
    // Non-blocking, and checked again on the open file, in case it was swapped meanwhile.
    Descriptor fd(::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw FileError(describe(QStringLiteral("cannot open"), path, errno));
    }
    struct stat opened {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that is
    // read below.
    if (::fstat(fd.get(), &opened) != 0) {
        throw FileError(describe(QStringLiteral("cannot read"), path, errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        throw FileError(QStringLiteral("not a regular file: ") + path);
    }
    if (opened.st_size > maxBytes) {
        throw FileError(QStringLiteral("file too large: ") + path);
    }
    return readUpTo(path, maxBytes, [&](char* at, qsizetype room) -> qsizetype {
        for (;;) {
            const ssize_t step = ::read(fd.get(), at, static_cast<std::size_t>(room));
            if (step >= 0) {
                return step;
            }
            // A signal can interrupt the read before any byte has arrived; that is no failure, and
            // the same read is made again.
            if (errno != EINTR) {
                throw FileError(describe(QStringLiteral("cannot read"), path, errno));
            }
        }
    });
}

namespace {

void writeDescriptorDurably(const QString& path, int flags, const char* data, std::size_t size)
{
    const QByteArray encoded = QFile::encodeName(path);
    // The mode 0600, the user alone, applies only when the file is created here; an existing file
    // that is truncated keeps its permissions.
    Descriptor fd(::open(encoded.constData(), O_WRONLY | O_CLOEXEC | flags, 0600));
    if (fd.get() < 0) {
        throw FileError(describe(QStringLiteral("cannot create"), path, errno));
    }
    writeAll(data, size, [&](const char* at, std::size_t left) -> std::size_t {
        for (;;) {
            const ssize_t step = ::write(fd.get(), at, left);
            if (step > 0) {
                return static_cast<std::size_t>(step);
            }
            if (step == 0) {
                // A result of 0 sets no errno, so the disk-full code is given by hand.
                throw FileError(describe(QStringLiteral("cannot write"), path, ENOSPC));
            }
            if (errno != EINTR) {
                throw FileError(describe(QStringLiteral("cannot write"), path, errno));
            }
        }
    });
    if (::fsync(fd.get()) != 0) {
        throw FileError(describe(QStringLiteral("cannot flush"), path, errno));
    }
    // Closed explicitly so that its result can be checked; the destructor then finds -1 and does
    // nothing.
    if (fd.release() != 0) {
        throw FileError(describe(QStringLiteral("cannot close"), path, errno));
    }
}

}  // namespace

void writeFileDurably(const QString& path, const char* data, std::size_t size)
{
    writeDescriptorDurably(path, O_CREAT | O_TRUNC, data, size);
}

void renameReplacing(const QString& from, const QString& to)
{
    std::error_code error;
    // The overload with an error code does not throw for a failed rename, so the failure can leave
    // as a FileError like the others. Both paths must lie on the same file system.
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error) {
        throw FileError(QStringLiteral("cannot rename %1 to %2: %3")
                            .arg(from, to, QString::fromStdString(error.message())));
    }
}

namespace {

void removeStaleFile(const QString& path)
{
    // unlink takes a link away itself, never its target; a folder there is refused.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        throw FileError(describe(QStringLiteral("cannot delete"), path, errno));
    }
}

void writeNewFileDurably(const QString& path, const QByteArray& bytes)
{
    // O_EXCL makes the open fail when anything is at the path already, even a link whose target is
    // missing.
    writeDescriptorDurably(path, O_CREAT | O_EXCL | O_NOFOLLOW, bytes.constData(),
                           static_cast<std::size_t>(bytes.size()));
}

}  // namespace
#endif

void replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    // The temporary file lies beside the target, so the rename stays within one folder. Its name
    // is fixed: a file left by an interrupted call is cleared by the next one, and two calls for
    // the same path must not overlap.
    const QString temporary = path + QStringLiteral(".tmp");
    removeStaleFile(temporary);
    // Anything put there since is refused rather than followed.
    writeNewFileDurably(temporary, bytes);
    renameReplacing(temporary, path);
}

void removeFileQuietly(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove(nativePath(path), ignored);
}

// Removes the folder with everything below it. Symbolic links inside are removed themselves, and
// their targets stay.
void removeTreeQuietly(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(nativePath(path), ignored);
}

void createPrivateFolder(const QString& path)
{
    // An absolute path without ".." or a trailing slash makes path() below give the real parent at
    // each step.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return;
    }
    const QString parent = QFileInfo(absolute).path();
    // Parents come first: for /home/a/b with only /home present, /home/a is made and then
    // /home/a/b. At the root the parent equals the path itself, which ends the recursion.
    if (parent != absolute) {
        createPrivateFolder(parent);
    }
#ifdef Q_OS_WIN
    if (!CreateDirectoryW(widePath(absolute).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw FileError(describeWindows(QStringLiteral("cannot create folder"), absolute, GetLastError()));
    }
#else
    // A folder that has appeared since the isDir check, made by another process, counts as
    // success.
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST) {
        throw FileError(describe(QStringLiteral("cannot create folder"), absolute, errno));
    }
#endif
}

namespace {

// The real location, also when the path or some of its parents do not exist yet.
QString resolvedPath(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList missing;
    // Climbs to the nearest existing ancestor, because canonicalFilePath gives an empty string for
    // a path that does not exist. The second condition stops at the root.
    while (!info.exists() && info.path() != info.filePath()) {
        missing.prepend(info.fileName());
        info = QFileInfo(info.path());
    }
    // If /data/link leads to /real and x is missing below it, /data/link/x/y climbs to /data/link,
    // resolves to /real and becomes /real/x/y.
    QString base = info.canonicalFilePath();
    for (const QString& part : missing) {
        base += u'/' + part;
    }
    return base;
}

}  // namespace

bool isInsideFolder(const QString& path, const QString& folder)
{
    const QString resolvedFolder = resolvedPath(folder);
    // The added slash keeps /data/ws-old from passing as inside /data/ws, and the folder does not
    // count as inside itself. An empty folder must be ruled out first, since "/" alone would match
    // any absolute POSIX path.
    return !resolvedFolder.isEmpty() && resolvedPath(path).startsWith(resolvedFolder + u'/');
}
