#pragma once

#include <QByteArray>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <optional>

// The content of "preferences.json": an object whose keys keep their file order. Anything
// that is not a JSON object (broken text, an array, a number, null) gives an empty one.
[[nodiscard]] nlohmann::ordered_json parsePreferencesText(const QByteArray& text);

// Compact UTF-8 JSON.
[[nodiscard]] QByteArray preferencesText(const nlohmann::ordered_json& preferences);

// UTC ISO-8601 with milliseconds and "Z"; null for an invalid time.
[[nodiscard]] nlohmann::ordered_json preferenceTimeValue(const QDateTime& time);

// A stored time in local time; none unless the value is ISO-8601 text.
[[nodiscard]] std::optional<QDateTime> preferenceTime(const nlohmann::ordered_json& value);
