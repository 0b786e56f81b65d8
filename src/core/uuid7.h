#pragma once

#include <QString>

// A new UUID version 7 in its usual lower-case text form. Identifiers made one after
// another in this process sort in the order they were made. Throws std::runtime_error
// when the system's random source fails.
[[nodiscard]] QString newUuid7();
