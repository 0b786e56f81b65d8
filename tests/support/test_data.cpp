#include "support/test_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString testDataPath(const QString& name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../data/") + name);
}

QByteArray readTestData(const QString& name)
{
    QFile file(testDataPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}
