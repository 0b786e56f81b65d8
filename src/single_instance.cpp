#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
const QByteArray activateAnswer = QByteArrayLiteral("ok\n");

// How long a later start keeps trying: the first one may be between its lock and its listen.
constexpr int handOverMs = 3000;

}  // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {}

SingleInstance::~SingleInstance()
{
    server_.close();
}

QString SingleInstance::serverName(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                       QCryptographicHash::Sha256);
    const QString name = QStringLiteral("zelbrin-one-") + QString::fromLatin1(digest.toHex().left(32));
#ifdef Q_OS_WIN
    return name;
#else
    // In the user's own runtime folder, where no other user can take the name first; a
    // socket path must stay within about a hundred bytes.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
    return !path.isEmpty() && QFile::encodeName(path).size() < 100 ? path : name;
#endif
}

SingleInstance::Claim SingleInstance::claim()
{
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("instance.lock")));
    // Only a holder that is no longer running loses the lock, however long it has held it.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return Claim::first;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        return Claim::first;
    }
    return askHolderToActivate() ? Claim::otherActivated : Claim::otherUnreachable;
}

void SingleInstance::listen()
{
    const QString name = serverName(folder_);
    // This process holds the lock, so a socket left under the name is a dead holder's.
    QLocalServer::removeServer(name);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name)) {
        return;  // later starts then say that the program is open
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > activateRequest.size()) {
                        socket->abort();
                    }
                    return;
                }
                const QByteArray line = socket->readLine(activateRequest.size() + 1);
                if (line == activateRequest) {
                    socket->write(activateAnswer);
                    socket->flush();
                    emit activationRequested();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

bool SingleInstance::askHolderToActivate() const
{
    const QString name = serverName(folder_);
    const QDeadlineTimer deadline(handOverMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(250)) {
            socket.write(activateRequest);
            if (!socket.waitForBytesWritten(1000)) {
                return false;
            }
            while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            }
            return socket.readLine(activateAnswer.size() + 1) == activateAnswer;
        }
        QThread::msleep(50);
    }
    return false;
}
