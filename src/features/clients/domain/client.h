#pragma once

#include <QHashFunctions>
#include <QString>

struct Client {
    QString id;
    QString name;
    QString phone;

    // The name trimmed, the phone normalised; the id is taken as given.
    [[nodiscard]] static Client fromInput(const QString& id, const QString& name, const QString& phone);

    friend bool operator==(const Client&, const Client&) = default;
};

[[nodiscard]] size_t qHash(const Client& client, size_t seed = 0) noexcept;

// Another stored client that already has the phone.
struct ClientDuplicate {
    Client client;

    friend bool operator==(const ClientDuplicate&, const ClientDuplicate&) = default;
};

struct ClientListItem {
    Client client;
    qint64 orderCount = 0;

    friend bool operator==(const ClientListItem&, const ClientListItem&) = default;
};
