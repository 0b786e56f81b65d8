#pragma once

#include <QByteArray>
#include <QString>

// A fixture file of tests/data.
[[nodiscard]] QString testDataPath(const QString& name);
[[nodiscard]] QByteArray readTestData(const QString& name);
