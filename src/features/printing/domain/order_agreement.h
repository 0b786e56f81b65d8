#pragma once

#include "features/profile/domain/workspace_profile.h"

#include <QString>
#include <QStringList>

// The agreement printed under the order's items.
struct OrderAgreement {
    QString title;           // trimmed; empty prints no heading
    QStringList paragraphs;  // trimmed, none empty

    // Only an absent title or text takes the default, which is Polish in every document language.
    [[nodiscard]] static OrderAgreement of(const WorkspaceProfile& profile);

    friend bool operator==(const OrderAgreement&, const OrderAgreement&) = default;
};

inline const QString defaultAgreementTitle = QStringLiteral(
    "Porozumienie dotyczące współpracy w przypadku stwierdzenia problemów po naprawie lub serwisie samochodu");

// Four paragraphs separated by one blank line; the company's name stands in the first.
[[nodiscard]] QString defaultAgreementText(const QString& companyName);
