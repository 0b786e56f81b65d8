#pragma once

#include <QString>
#include <QStringList>

inline constexpr qsizetype packageNameMaxLength = 100;
inline constexpr qsizetype packageItemTitleMaxLength = 200;
inline constexpr qsizetype packageMaxItems = 100;

// The sum of the amounts as typed; an amount that does not parse counts 0.
[[nodiscard]] qint64 packageTotalOf(const QStringList& amountTexts);
