#pragma once

// An HTTPS update feed on 127.0.0.1 for the tests that read it.

#include <QByteArray>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

// A certificate for 127.0.0.1 made for this run.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

// Made with the openssl tool in the folder; none when that fails.
[[nodiscard]] std::optional<TestCertificate> makeTestCertificate(const QTemporaryDir& dir);

// Makes the client trust the certificate through the default TLS configuration, as a real
// host's would be trusted through the system's roots.
void trustTestCertificate(const TestCertificate& tls);

// Answers every request with one canned response, or not at all.
class FeedServer final : public QObject {
public:
    explicit FeedServer(const TestCertificate& tls);

    [[nodiscard]] QUrl feed() const;

    void answer(int status, QByteArray body);
    void stayQuiet() { quiet_ = true; }

    QByteArray requestLine;
    int requests = 0;
    int openConnections = 0;

private:
    void accept();

    QSslServer server_;
    int status_ = 200;
    QByteArray body_;
    bool quiet_ = false;
};
