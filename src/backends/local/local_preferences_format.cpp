#include "backends/local/local_preferences_format.h"

namespace {

// Writing the cache back recurses once per level, so a deeply nested value in the file
// would overflow the stack at the next save: such a file counts as unreadable.
constexpr int maxNesting = 256;

}  // namespace

nlohmann::ordered_json parsePreferencesText(const QByteArray& text)
{
    bool tooDeep = false;
    const auto watchDepth = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > maxNesting) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    // Invalid UTF-8 is a parse error too, so nothing unreadable reaches the cache.
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), watchDepth, false);
    if (tooDeep || !parsed.is_object()) {
        return nlohmann::ordered_json::object();
    }
    return parsed;
}

QByteArray preferencesText(const nlohmann::ordered_json& preferences)
{
    const std::string text = preferences.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

nlohmann::ordered_json preferenceTimeValue(const QDateTime& time)
{
    if (!time.isValid()) {
        return nullptr;
    }
    // QDateTime keeps milliseconds, so the microsecond digits never apply.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
}

std::optional<QDateTime> preferenceTime(const nlohmann::ordered_json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    const QDateTime parsed = QDateTime::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                                   Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed.toLocalTime();
}
