#include "backends/local/workspace_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString describe(const QString& what, const QString& path, int error)
{
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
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

QByteArray readSmallFile(const QString& path, qint64 maxBytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    // A FIFO is not even opened: opening one for reading waits for a writer.
    struct stat before {};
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
    if (::fstat(fd.get(), &opened) != 0) {
        throw FileError(describe(QStringLiteral("cannot read"), path, errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        throw FileError(QStringLiteral("not a regular file: ") + path);
    }
    if (opened.st_size > maxBytes) {
        throw FileError(QStringLiteral("file too large: ") + path);
    }
    // Read one byte past the limit, so that a file that grows meanwhile is still refused.
    QByteArray bytes(static_cast<qsizetype>(maxBytes + 1), Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t step = ::read(fd.get(), bytes.data() + total, static_cast<std::size_t>(bytes.size() - total));
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(describe(QStringLiteral("cannot read"), path, errno));
        }
        if (step == 0) {
            break;
        }
        total += step;
    }
    if (total > maxBytes) {
        throw FileError(QStringLiteral("file too large: ") + path);
    }
    bytes.truncate(total);
    return bytes;
}

namespace {

void writeDescriptorDurably(const QString& path, int flags, const char* data, std::size_t size)
{
    const QByteArray encoded = QFile::encodeName(path);
    Descriptor fd(::open(encoded.constData(), O_WRONLY | O_CLOEXEC | flags, 0600));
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

}  // namespace

void writeFileDurably(const QString& path, const char* data, std::size_t size)
{
    writeDescriptorDurably(path, O_CREAT | O_TRUNC, data, size);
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

void replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QString temporary = path + QStringLiteral(".tmp");
    // unlink takes a link away itself, never its target; a folder there is refused.
    if (::unlink(QFile::encodeName(temporary).constData()) != 0 && errno != ENOENT) {
        throw FileError(describe(QStringLiteral("cannot delete"), temporary, errno));
    }
    // Anything put there since is refused rather than followed.
    writeDescriptorDurably(temporary, O_CREAT | O_EXCL | O_NOFOLLOW, bytes.constData(),
                           static_cast<std::size_t>(bytes.size()));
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
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST) {
        throw FileError(describe(QStringLiteral("cannot create folder"), absolute, errno));
    }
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
