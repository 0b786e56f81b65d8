/*
 * Checks the layout of ids from newUuid7, the time inside them and their order when made quickly
 * in a row.
 */
#include "core/uuid7.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(Uuid7, HasVersionVariantAndCurrentTime)
{
    static const QRegularExpression layout(
        "^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString id = newUuid7();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    EXPECT_TRUE(layout.match(id).hasMatch()) << id.toStdString();
    // The first 12 hex digits hold the Unix time in milliseconds, 48 bits.
    const qint64 stamp = QString(id).remove('-').left(12).toLongLong(nullptr, 16);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after + 1);
}

TEST(Uuid7, ManyInARowAreDistinctAndSortInOrder)
{
    QString previous;
    QSet<QString> seen;
    for (int i = 0; i < 20000; ++i) {
        const QString id = newUuid7();
        // Text order must match creation order, also within one millisecond; the empty starting
        // value sorts before the first id.
        ASSERT_LT(previous, id);
        seen.insert(id);
        previous = id;
    }
    EXPECT_EQ(seen.size(), 20000);
}

}  // namespace
