#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

// One running program per application-support folder, so that two of them never write the
// same workspace. The first start holds a lock file in the folder and listens on a local
// socket named after the folder; a later start asks it to come to the front and ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This process holds the folder (also when the lock file cannot be made at all:
        // the rest of the start-up then reports the folder).
        first,
        // Another process holds it and has been asked to come to the front.
        otherActivated,
        // Another process holds it but did not answer.
        otherUnreachable,
    };

    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder or hands over to the process that has it. Call once.
    [[nodiscard]] Claim claim();

    // The local socket's name for the folder: the same for every start on that folder.
    [[nodiscard]] static QString serverName(const QString& folder);

signals:
    // A later start on the same folder asks this one to come to the front.
    void activationRequested();

private:
    void listen();
    [[nodiscard]] bool askHolderToActivate() const;

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};
