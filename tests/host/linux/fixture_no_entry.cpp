// A library in the place of data/app.so that lacks the application's entry.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int somethingElse()
{
    return 0;
}
