#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// Enumerations stored by their member's name specialise this with the names in
// declaration order: static constexpr std::array<const char*, N> names.
template <class E>
struct EnumNames;

template <class E>
[[nodiscard]] QString enumName(E value)
{
    return QString::fromLatin1(EnumNames<E>::names.at(static_cast<std::size_t>(value)));
}

template <class E>
[[nodiscard]] std::optional<E> enumFromName(QStringView name)
{
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i])) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}
