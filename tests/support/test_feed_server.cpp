/*
 * Makes a throwaway certificate, adds it to the process's trusted ones and serves canned HTTPS
 * answers with it from a loopback port. A test makes the certificate, trusts it, starts the server
 * and gives the client the feed address. Each accepted socket gathers its own request bytes, while
 * status, body and counters are shared by all connections, so a changed answer applies to the next
 * request on an open one too.
 */
#include "support/test_feed_server.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include <memory>

std::optional<TestCertificate> makeTestCertificate(const QTemporaryDir& dir)
{
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    // A tool that is missing or runs past 30 seconds ends here as well, since the wait then
    // returns false.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        return std::nullopt;
    }
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    TestCertificate made{QSslCertificate(&certFile, QSsl::Pem), QSslKey(&keyFile, QSsl::Ec, QSsl::Pem)};
    if (made.certificate.isNull() || made.key.isNull()) {
        return std::nullopt;
    }
    return made;
}

void trustTestCertificate(const TestCertificate& tls)
{
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(tls.certificate);
    // This holds for the whole process and is not undone here.
    QSslConfiguration::setDefaultConfiguration(trusting);
}

FeedServer::FeedServer(const TestCertificate& tls)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(tls.certificate);
    configuration.setPrivateKey(tls.key);
    // The server asks the client for no certificate; the client's check of the server is
    // unaffected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(configuration);
    // Port 0 lets the system pick a free port, which feed() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, &FeedServer::accept);
}

QUrl FeedServer::feed() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/latest-windows.json").arg(server_.serverPort()));
}

void FeedServer::answer(int status, QByteArray body)
{
    status_ = status;
    body_ = std::move(body);
}

void FeedServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++openConnections;
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --openConnections;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            // A request can arrive in pieces, so nothing is answered before the blank line that
            // ends its headers. While quiet, bytes pile up but requests and requestLine stay
            // unchanged.
            if (quiet_ || !received->contains("\r\n\r\n")) {
                return;
            }
            ++requests;
            requestLine = received->left(received->indexOf("\r\n"));
            // Emptied so that the next request on this connection starts afresh.
            received->clear();
            // Kept alive: closing is the client's part.
            socket->write("HTTP/1.1 " + QByteArray::number(status_) + " Status\r\n" +
                          "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body_.size()) +
                          "\r\n\r\n" + body_);
        });
    }
}
