/*
 * Builds a client from typed text and hashes it over the same three fields that its equality
 * compares.
 */
#include "features/clients/domain/client.h"

#include "core/validation.h"

Client Client::fromInput(const QString& id, const QString& name, const QString& phone)
{
    return Client{id, name.trimmed(), normalizeClientPhone(phone)};
}

size_t qHash(const Client& client, size_t seed) noexcept
{
    return qHashMulti(seed, client.id, client.name, client.phone);
}
