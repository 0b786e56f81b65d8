#pragma once

#include "core/container.h"

#include <QFuture>
#include <QString>

// Opens web addresses outside the program.
class ExternalLinks {
public:
    virtual ~ExternalLinks() = default;
    // True when the address was opened.
    [[nodiscard]] virtual QFuture<bool> open(const QString& address) = 0;
};

inline const Provider<ExternalLinks> externalLinksProvider{"externalLinksProvider"};

// The system browser, through the platform's URL launcher.
class SystemExternalLinks final : public ExternalLinks {
public:
    [[nodiscard]] QFuture<bool> open(const QString& address) override;
};
