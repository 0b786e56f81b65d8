#pragma once

#include "backends/local/sql.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

inline const QString testKey = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddef01");
inline const QString otherTestKey = QStringLiteral("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100");

// A keyed connection to a file (created when missing).
std::unique_ptr<Connection> openKeyed(const QString& path, const QString& key = testKey);
