#include "support/test_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

QString testDataPath(const QString& name)
{
    // Set by the build: a compiler cache may turn __FILE__ into a path relative to the build tree.
    return QDir(QStringLiteral(ZELBRIN_TEST_DATA_DIR)).absoluteFilePath(name);
}

QByteArray readTestData(const QString& name)
{
    return readTestFile(testDataPath(name));
}

void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray readTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
