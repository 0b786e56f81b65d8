#pragma once

#include <QByteArray>
#include <QString>

// A fixture file of tests/data.
[[nodiscard]] QString testDataPath(const QString& name);
[[nodiscard]] QByteArray readTestData(const QString& name);

// Writes the bytes to the path, making its folder; fails the test when it cannot.
void writeTestFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or empty when it cannot be read.
[[nodiscard]] QByteArray readTestFile(const QString& path);
