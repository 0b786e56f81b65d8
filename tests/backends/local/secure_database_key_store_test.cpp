/*
 * Checks the key store against a real keyring and against a missing one, without touching the
 * user's own. The two outer tests start this same binary again through runChild, with a changed
 * environment and a filter naming one child case, and take exit code 0 as success. The child cases
 * skip themselves unless the environment variable names their mode, so an ordinary run passes over
 * them.
 */
#include "backends/local/secure_database_key_store.h"

#include "backends/local/storage_errors.h"
#include "database_test_support.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cases below run in a child process of this binary, in a session of their own:
// "keyring" under a private D-Bus session with an unlocked gnome-keyring, "none" with no
// reachable session bus at all.
const char* const childMode = "ZELBRIN_KEY_STORE_CHILD";

bool isChild(const char* mode)
{
    return qEnvironmentVariable(childMode) == QLatin1String(mode);
}

int runChild(const char* mode, const QString& filter, bool withKeyring)
{
    // Removed on return, after the child has ended, together with whatever the child stored in it.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QString::fromLatin1(childMode), QString::fromLatin1(mode));
    const QString self = QCoreApplication::applicationFilePath();
    const QString gtestFilter = QStringLiteral("--gtest_filter=") + filter;

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (withKeyring) {
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        child.setProcessEnvironment(environment);
        // The two arguments after the script become $0 and $1 in sh, here the binary and its
        // filter. The exec replaces the shell, so the exit code is the test binary's own.
        child.start(QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("printf 'pw\\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null; "
                                    "exec \"$0\" \"$1\""),
                     self, gtestFilter});
    } else {
        // The address names a socket that does not exist. Merely removing the variable would let a
        // D-Bus client look for a bus elsewhere.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
        child.setProcessEnvironment(environment);
        child.start(self, {gtestFilter});
    }
    // Also false when the program could not be started. Both cases give -1, which no caller takes
    // for success.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return -1;
    }
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

TEST(SecureDatabaseKeyStoreTest, KeepsTheKeyInTheSystemKeyring)
{
    EXPECT_EQ(runChild("keyring", QStringLiteral("SecureDatabaseKeyStoreChild.Keyring"), true), 0);
}

TEST(SecureDatabaseKeyStoreTest, FailsWithoutAReachableKeyring)
{
    EXPECT_EQ(runChild("none", QStringLiteral("SecureDatabaseKeyStoreChild.NoKeyring"), false), 0);
}

TEST(SecureDatabaseKeyStoreChild, Keyring)
{
    if (!isChild("keyring")) {
        GTEST_SKIP() << "runs as a child process";
    }
    SecureDatabaseKeyStore store;
    // A new keyring holds no key, which reads as an empty optional. The last read below uses a new
    // store object, so the value must come from the keyring and not from the object's memory.
    EXPECT_EQ(awaitFuture(store.read(), 20000), std::nullopt);
    awaitFuture(store.write(testKey), 20000);
    EXPECT_EQ(awaitFuture(store.read(), 20000), testKey);
    awaitFuture(store.write(otherTestKey), 20000);
    EXPECT_EQ(awaitFuture(SecureDatabaseKeyStore().read(), 20000), otherTestKey);
}

TEST(SecureDatabaseKeyStoreChild, NoKeyring)
{
    if (!isChild("none")) {
        GTEST_SKIP() << "runs as a child process";
    }
    SecureDatabaseKeyStore store;
    EXPECT_THROW(awaitFuture(store.write(testKey), 30000), KeyStoreError);
    // An unreachable keyring must throw; an empty optional would look like a key that was never
    // stored.
    EXPECT_THROW(awaitFuture(store.read(), 30000), KeyStoreError);
}

}  // namespace
