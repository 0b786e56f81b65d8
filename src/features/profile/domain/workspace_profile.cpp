/*
 * Hashes a profile over the same fields that its defaulted equality compares, so equal profiles
 * hash alike.
 */
#include "features/profile/domain/workspace_profile.h"

size_t qHash(const WorkspaceProfile& profile, size_t seed) noexcept
{
    // value_or gives an absent phone and an empty one the same string; has_value() is what tells
    // them apart here.
    return qHashMulti(seed, profile.userName, profile.companyName, profile.companyAddress,
                      profile.companyPhone.value_or(QString()), profile.companyPhone.has_value(),
                      profile.vatBasisPoints, profile.documentLanguage, profile.agreementTitle.value_or(QString()),
                      profile.agreementTitle.has_value(), profile.agreementText.value_or(QString()),
                      profile.agreementText.has_value());
}
