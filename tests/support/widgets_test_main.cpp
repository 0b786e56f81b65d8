/*
 * Runs GoogleTest tests while one QApplication stays alive.
 */
#include "support/test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    prepareTestEnvironment();
    // Qt aborts if a widget is constructed before this.
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
