#include "QtWarningGuard.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// The main of every test executable. A folder's test classes share one
// executable; each is a ctest entry of its own that names it:
//   tst_engine tst_rxring [QtTest options]
// An executable that holds a single test class runs it without a name.

namespace zmt::testing {
namespace {

std::map<std::string, TestRegistration::Run> &registry()
{
    static std::map<std::string, TestRegistration::Run> tests;
    return tests;
}

std::string baseName(const char *path)
{
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

TestRegistration::TestRegistration(const char *sourceFile, Run run)
{
    const auto [entry, added] = registry().emplace(baseName(sourceFile), run);
    if (!added) {
        std::fprintf(stderr, "two test classes registered as %s\n", entry->first.c_str());
        std::abort();
    }
}

} // namespace zmt::testing

int main(int argc, char *argv[])
{
    const auto &tests = zmt::testing::registry();
    if (argc > 1) {
        if (const auto test = tests.find(argv[1]); test != tests.end()) {
            // QtTest sees the test's name where it expects the program's.
            return test->second(argc - 1, argv + 1);
        }
    }
    if (tests.size() == 1)
        return tests.begin()->second(argc, argv);
    std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests:\n", argv[0]);
    for (const auto &test : tests)
        std::fprintf(stderr, "  %s\n", test.first.c_str());
    return 2;
}
