#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Lays out a program folder: the host and, when given, a library as data/app.so.
HostRun start(const QString& library, const QStringList& arguments = {})
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString host = folder.filePath(QStringLiteral("zelbrin_one"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELBRIN_HOST_PATH), host));
    if (!library.isEmpty()) {
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data")));
        EXPECT_TRUE(QFile::copy(library, folder.filePath(QStringLiteral("data/app.so"))));
    }
    QProcess process;
    process.start(host, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    HostRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(LinuxHost, StartsTheApplicationAndEndsWithZeroWhenTheWindowCloses)
{
    const HostRun run = start(QStringLiteral(ZELBRIN_FIXTURE_APP),
                              {QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("\u0142\u0444")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString expected = QStringLiteral(
        "abi 2\n"
        "arg 0 [a]\n"
        "arg 1 [b c]\n"
        "arg 2 []\n"
        "arg 3 [\u0142\u0444]\n"
        "version 0.1.0 7\n"
        "plugins 1 1 1 1\n"
        "visible at entry 0\n"
        "visible before frame 0\n"
        "visible after frame 1\n"
        "window [Zelbrin One] 10 10 1280 720\n");
    EXPECT_EQ(run.out.toStdString(), expected.toStdString());
}

TEST(LinuxHost, QtOptionsOnTheCommandLineStillReachTheApplication)
{
    const HostRun run =
        start(QStringLiteral(ZELBRIN_FIXTURE_APP), {QStringLiteral("-style"), QStringLiteral("fusion")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("arg 0 [-style]\narg 1 [fusion]\n"))) << run.out.toStdString();
}

TEST(LinuxHost, FailsWithOneWhenTheApplicationCannotStart)
{
    struct Case {
        const char* name;
        QString library;
        QStringList arguments;
    };
    const Case cases[] = {
        {"no library", QString(), {}},
        {"no entry", QStringLiteral(ZELBRIN_FIXTURE_NO_ENTRY), {}},
        {"entry refuses", QStringLiteral(ZELBRIN_FIXTURE_APP), {QStringLiteral("--fixture-fail")}},
    };
    for (const Case& c : cases) {
        const HostRun run = start(c.library, c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // Qt may warn about the environment first; the host's own line comes last.
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("Failed to create view controller.\n")))
            << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("visible"))) << c.name;
    }
}

}  // namespace
