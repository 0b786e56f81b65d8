/*
 * Checks, compares, prints and hashes a version made of three numbers and a build. Values built
 * without parse skip its check.
 */
#include "features/updates/domain/app_version.h"

#include <QRegularExpression>
#include <QStringList>

AppVersion AppVersion::parse(const QString& version, qint64 build)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+\\.[0-9]+\\.[0-9]+")));
    if (build < 0 || !pattern.match(version).hasMatch()) {
        // The version comes from the feed: a "%2" in it must not take the build's place.
        throw VersionFormatError((QStringLiteral("Неверная версия: ") + version + u'-' + QString::number(build))
                                     .toStdString());
    }
    return AppVersion{version, build};
}

bool AppVersion::isNewerThan(const AppVersion& other) const
{
    const QStringList mine = version.split(u'.');
    const QStringList theirs = other.version.split(u'.');
    // Parts are compared as numbers, from the left: 1.10.0 is newer than 1.9.0, though as text it
    // would sort lower. The build decides only when all parts are equal.
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const qulonglong a = mine.at(i).toULongLong();
        const qulonglong b = i < theirs.size() ? theirs.at(i).toULongLong() : 0;
        if (a != b) {
            return a > b;
        }
    }
    return build > other.build;
}

QString AppVersion::label() const
{
    return version + u'-' + QString::number(build);
}

size_t qHash(const AppVersion& version, size_t seed) noexcept
{
    // Hashes the same two fields that operator== compares, so equal versions get equal hashes.
    return qHashMulti(seed, version.version, version.build);
}
