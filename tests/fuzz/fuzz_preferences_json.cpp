// The reader of "preferences.json" on arbitrary bytes: whatever loads must write back and
// load again to the same content.
#include "backends/local/local_preferences_format.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const nlohmann::ordered_json preferences = parsePreferencesText(input);
    if (!preferences.is_object()) {
        std::abort();
    }
    for (const auto& [key, value] : preferences.items()) {
        (void)preferenceTime(value);
    }
    if (parsePreferencesText(preferencesText(preferences)) != preferences) {
        std::abort();
    }
    return 0;
}
