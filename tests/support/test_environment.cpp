/*
 * Prepares the crypto library, then overwrites TZ and LANG but keeps a QT_QPA_PLATFORM already
 * set.
 */
#include "support/test_environment.h"

#include "core/crypto_library.h"

#include <cstdlib>
#include <ctime>

void prepareTestEnvironment()
{
    prepareCryptoLibrary();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TZ", "Europe/Warsaw", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    tzset();
}
