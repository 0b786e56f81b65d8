#pragma once

#include <QProcessEnvironment>
#include <QString>

// Runs one test of this binary in a child process with the extra environment; gives its
// exit code, or -1 when it crashed or was killed.
int runTestInChild(const QString& testName, const QProcessEnvironment& extra);

// Inside such a child: the value of the variable, or empty when the test runs normally.
QString childValue(const char* name);
