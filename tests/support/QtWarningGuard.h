#pragma once

// zmt_test() puts this header ahead of every test source. It runs the test's
// main under a guard that turns every Qt warning or critical message the test
// did not declare with QTest::ignoreMessage into a failure of the test
// function it arrived in, whichever thread sent it. Messages from outside the
// test functions (construction, destruction) fail the whole run.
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

} // namespace zmt::testing

// Every QTEST_*_MAIN goes through this macro; without it the guard would be
// silently missing, so a QtTest that drops it must stop the build.
#ifndef QTEST_MAIN_WRAPPER
#error "QtTest no longer defines QTEST_MAIN_WRAPPER: the warning guard needs another way in"
#endif
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        zmt::testing::QtWarningGuard zmtWarningGuard;                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return zmtWarningGuard.run(&tc, argc, argv);                                               \
    }
