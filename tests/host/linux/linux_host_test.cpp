/*
 * Runs the built host as a separate process next to a fixture library copied to data/app.so, and
 * judges it by exit code, standard output and standard error. The start function builds a
 * temporary program folder, describes one offscreen screen, waits for the process to end and
 * returns what it collected. The fixture prints what it was given and when its window became
 * visible, so expected texts depend on its exact wording. The termination test launches the host
 * itself because it must signal it while it runs.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HostRun {
    // Becomes the host's own code after a normal exit, or -2 after a crash, so a crash can't pass
    // for an expected 0, 1 or 3.
    int exitCode = -1;
    QString out;
    QString err;
};

struct Screen {
    int width = 1920;
    int height = 1080;
};

// Lays out a program folder: the host and, when given, a library as data/app.so; runs it on
// an offscreen screen of the given size.
HostRun start(const QString& library, const QStringList& arguments = {}, Screen screen = {})
{
    // Deleted when the function returns, so the process has to finish before that.
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString host = folder.filePath(QStringLiteral("zelbrin_one"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(ZELBRIN_HOST_PATH), host));
    // An empty path leaves out the data folder altogether, which is the "no library" case.
    if (!library.isEmpty()) {
        EXPECT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data")));
        EXPECT_TRUE(QFile::copy(library, folder.filePath(QStringLiteral("data/app.so"))));
    }
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    // 96 dpi and a pixel ratio of 1 keep the window unscaled, so tests can expect plain numbers
    // such as 1280 by 720.
    config.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(screen.width)
                     .arg(screen.height)
                     .toUtf8());
    // Closing flushes the text to disk before the host reads it.
    config.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
    process.setProcessEnvironment(environment);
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
    // The arguments with a space, with no characters and with non-ASCII letters must arrive
    // unchanged. The window stays hidden until the fixture reports its first frame, and the second
    // report of that frame must do no harm.
    const QString expected = QStringLiteral(
        "abi 3\n"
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

TEST(LinuxHost, TheFirstWindowFitsTheScreen)
{
    struct Case {
        Screen screen;
        const char* window;
    };
    // With a margin of 10 on both sides, 1280 leaves 1260, 1024 leaves 1004 and 600 leaves 580.
    const Case cases[] = {
        {{1920, 1080}, "window [Zelbrin One] 10 10 1280 720\n"},
        {{1280, 800}, "window [Zelbrin One] 10 10 1260 720\n"},
        {{1024, 600}, "window [Zelbrin One] 10 10 1004 580\n"},
    };
    for (const Case& c : cases) {
        const HostRun run = start(QStringLiteral(ZELBRIN_FIXTURE_APP), {}, c.screen);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c.window)))
            << c.screen.width << "x" << c.screen.height << ": " << run.out.toStdString();
    }
}

TEST(LinuxHost, TerminationEndsTheProgramCleanlyWithoutClosingTheWindowFirst)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(QStringLiteral("zelbrin_one"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELBRIN_HOST_PATH), host));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELBRIN_FIXTURE_APP), folder.filePath(QStringLiteral("data/app.so"))));
    QProcess process;
    process.start(host, {QStringLiteral("--fixture-stay")});
    QString out;
    // Output may arrive in pieces, so collect it until the fixture has shown its frame and
    // settled. The loop also ends when the host exits or stays silent for 30 seconds, which the
    // next check reports.
    while (!out.contains(QStringLiteral("staying\n")) && process.waitForReadyRead(30000)) {
        out += QString::fromUtf8(process.readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains(QStringLiteral("staying\n"))) << out.toStdString();
    process.terminate();  // SIGTERM
    ASSERT_TRUE(process.waitForFinished(30000));
    // Adds what was printed during shutdown, after the last read in the loop.
    out += QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "not killed by the signal";
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(out.contains(QStringLiteral("close event"))) << "nothing asks: " << out.toStdString();
    // Printed when the window object is destroyed; being last, it shows that the window was torn
    // down before the process ended.
    EXPECT_TRUE(out.endsWith(QStringLiteral("window gone\n"))) << "the screens are torn down: " << out.toStdString();
}

TEST(LinuxHost, TheApplicationEndsTheProgramWithItsExitCodeWithoutClosingTheWindowFirst)
{
    const HostRun run = start(QStringLiteral(ZELBRIN_FIXTURE_APP), {QStringLiteral("--fixture-quit")});
    // The fixture passes 3 to the host's quit callback, and it must come out as the process exit
    // code.
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("close event"))) << "nothing asks: " << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("window gone\n"))) << "the screens are torn down: " << run.out.toStdString();
}

TEST(LinuxHost, QtOptionsOnTheCommandLineStillReachTheApplication)
{
    const HostRun run =
        start(QStringLiteral(ZELBRIN_FIXTURE_APP), {QStringLiteral("-style"), QStringLiteral("fusion")});
    EXPECT_EQ(run.exitCode, 0);
    // QApplication removes options it knows, such as -style, from the argument list it is given,
    // so the application's arguments must not come from that reduced list.
    EXPECT_TRUE(run.out.contains(QStringLiteral("arg 0 [-style]\narg 1 [fusion]\n"))) << run.out.toStdString();
}

TEST(LinuxHost, FailsWithOneWhenTheApplicationCannotStart)
{
    struct Case {
        const char* name;
        QString library;
        QStringList arguments;
    };
    // Three stages of failure: no library to load, a library without the entry function, and an
    // entry that returns 1. They must look alike from outside.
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
        // In the last case the fixture returns before its first visibility report, so this text
        // would mean the start went on after the refusal.
        EXPECT_FALSE(run.out.contains(QStringLiteral("visible"))) << c.name;
    }
}

}  // namespace
