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

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

#ifdef Q_OS_WIN
std::wstring widePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

QString describeWindows(const QString& what, const QString& path, DWORD error)
{
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") +
           QString::fromStdString(std::system_category().message(static_cast<int>(error)));
}
#else
QString describe(const QString& what, const QString& path, int error)
{
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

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
    if (file.error() != QFileDevice::NoError) {
        throw FileError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    }
    return bytes;
}

#ifdef Q_OS_WIN
// The profile's own folders are the user's alone by their inherited permissions.
void writeFileDurably(const QString& path, const char* data, std::size_t size)
{
    const HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw FileError(describeWindows(QStringLiteral("cannot create"), path, GetLastError()));
    }
    std::size_t written = 0;
    while (written < size) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - written, 1U << 30));
        DWORD step = 0;
        if (!WriteFile(file, data + written, chunk, &step, nullptr) || step == 0) {
            const DWORD error = step == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
            CloseHandle(file);
            throw FileError(describeWindows(QStringLiteral("cannot write"), path, error));
        }
        written += step;
    }
    if (!FlushFileBuffers(file)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        throw FileError(describeWindows(QStringLiteral("cannot flush"), path, error));
    }
    if (!CloseHandle(file)) {
        throw FileError(describeWindows(QStringLiteral("cannot close"), path, GetLastError()));
    }
}

void renameReplacing(const QString& from, const QString& to)
{
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        throw FileError(describeWindows(QStringLiteral("cannot rename %1 to").arg(from), to, GetLastError()));
    }
}
#else
void writeFileDurably(const QString& path, const char* data, std::size_t size)
{
    const QByteArray encoded = QFile::encodeName(path);
    Descriptor fd(::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        throw FileError(describe(QStringLiteral("cannot create"), path, errno));
    }
    std::size_t written = 0;
    while (written < size) {
        const ssize_t step = ::write(fd.get(), data + written, size - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(describe(QStringLiteral("cannot write"), path, errno));
        }
        if (step == 0) {
            throw FileError(describe(QStringLiteral("cannot write"), path, ENOSPC));
        }
        written += static_cast<std::size_t>(step);
    }
    if (::fsync(fd.get()) != 0) {
        throw FileError(describe(QStringLiteral("cannot flush"), path, errno));
    }
    if (fd.release() != 0) {
        throw FileError(describe(QStringLiteral("cannot close"), path, errno));
    }
}

void renameReplacing(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error) {
        throw FileError(QStringLiteral("cannot rename %1 to %2: %3")
                            .arg(from, to, QString::fromStdString(error.message())));
    }
}

#endif

void replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".tmp");
    writeFileDurably(temporary, bytes);
    renameReplacing(temporary, path);
}

void removeFileQuietly(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove(nativePath(path), ignored);
}

void removeTreeQuietly(const QString& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(nativePath(path), ignored);
}

void createPrivateFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return;
    }
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute) {
        createPrivateFolder(parent);
    }
#ifdef Q_OS_WIN
    if (!CreateDirectoryW(widePath(absolute).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        throw FileError(describeWindows(QStringLiteral("cannot create folder"), absolute, GetLastError()));
    }
#else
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
    while (!info.exists() && info.path() != info.filePath()) {
        missing.prepend(info.fileName());
        info = QFileInfo(info.path());
    }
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
    return !resolvedFolder.isEmpty() && resolvedPath(path).startsWith(resolvedFolder + u'/');
}
