#pragma once

// zmt_test() puts this header ahead of every test source (it is the first of
// the tests' precompiled header). It runs each test class under a guard that
// turns every Qt warning or critical message the test did not declare with
// QTest::ignoreMessage into a failure of the test function it arrived in,
// whichever thread sent it. Messages from outside the test functions
// (construction, destruction) fail the whole run.
//
// QtTest of this Qt fails on warnings only, so a critical message is handed on
// as a warning: a test that expects one declares it with
// QTest::ignoreMessage(QtWarningMsg, ...).

#include <QtTest/qtest.h>

namespace zmt::testing {

class QtWarningGuard
{
public:
    QtWarningGuard();
    ~QtWarningGuard();
    QtWarningGuard(const QtWarningGuard &) = delete;
    QtWarningGuard &operator=(const QtWarningGuard &) = delete;

    // QTest::qExec under the guard.
    int run(QObject *testObject, int argc, char **argv);
};

// One test class of an executable: its name and the function that runs it.
class TestRegistration
{
public:
    using Run = int (*)(int argc, char **argv);
    TestRegistration(const char *sourceFile, Run run);
};

} // namespace zmt::testing

// Every QTEST_*_MAIN goes through this macro; without it the guard would be
// silently missing, so a QtTest that drops it must stop the build. Instead of
// a main of its own, each test class registers a run function under its
// source file's name (tst_rxring.cpp: "tst_rxring"), so that all the tests of
// a folder link into one executable and TestMain.cpp picks one by name. The
// names carry the class's, as a folder's test files are compiled a few to a
// translation unit.
#ifndef QTEST_MAIN_WRAPPER
#error "QtTest no longer defines QTEST_MAIN_WRAPPER: the warning guard needs another way in"
#endif
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    namespace {                                                                                    \
    int zmtRun##TestObject(int argc, char *argv[])                                                 \
    {                                                                                              \
        zmt::testing::QtWarningGuard zmtWarningGuard;                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return zmtWarningGuard.run(&tc, argc, argv);                                               \
    }                                                                                              \
    const zmt::testing::TestRegistration zmtRegistration##TestObject(__FILE__,                     \
                                                                     zmtRun##TestObject);          \
    }
