#include "support/test_environment.h"

#include <cstdlib>
#include <ctime>

void prepareTestEnvironment()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("TZ", "Europe/Warsaw", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    tzset();
}
