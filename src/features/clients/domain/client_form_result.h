#pragma once

#include "features/clients/domain/client.h"

#include <variant>

// The client form accepted the client: stored, or (a new one in draft mode) only handed back.
struct ClientSaved {
    Client client;
};

// The user chose a client that is already stored; the record is the stored one.
struct ClientExistingChosen {
    Client client;
};

// The client shown in the form was deleted.
struct ClientDeleted {};

// What the client form and the client picker close with; closing without a choice gives none.
using ClientFormResult = std::variant<ClientSaved, ClientExistingChosen, ClientDeleted>;

// The client held by a saved or chosen result.
[[nodiscard]] inline const Client* clientOf(const ClientFormResult& result)
{
    if (const auto* saved = std::get_if<ClientSaved>(&result)) {
        return &saved->client;
    }
    if (const auto* chosen = std::get_if<ClientExistingChosen>(&result)) {
        return &chosen->client;
    }
    return nullptr;
}
