#pragma once

#include <QProcessEnvironment>
#include <QString>

// Runs one test of this binary in a child process with the extra environment; gives its
// exit code, or -1 when it crashed or was killed (also when it outlived the wait).
int runTestInChild(const QString& testName, const QProcessEnvironment& extra, int waitMs = 120000);

// Inside such a child: the value of the variable, or empty when the test runs normally.
QString childValue(const char* name);
