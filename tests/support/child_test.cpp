/*
 * Starts this same test binary again, narrowed to one test by the gtest filter, and hands it
 * values through environment variables.
 */
#include "support/child_test.h"

#include <QCoreApplication>
#include <QProcess>

int runTestInChild(const QString& testName, const QProcessEnvironment& extra, int waitMs)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    // Set last, so it wins over the same name in the system environment or in extra.
    environment.insert(QStringLiteral("ZELBRIN_CHILD_TEST"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForFinished(waitMs)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    // exitCode() is only meaningful after a normal exit.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QString childValue(const char* name)
{
    return qEnvironmentVariable(name);
}
