# zmt_test(NAME SOURCES... LINKS... [GUI]) adds one QtTest executable and
# registers it with CTest. GUI tests run on Qt's offscreen platform. Every
# test runs under the warning guard of tests/support/QtWarningGuard.h: a Qt
# warning the test did not declare with QTest::ignoreMessage fails it.

# Qt warns at start when the runtime directory is missing or not private.
set(ZMT_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${ZMT_TEST_RUNTIME_DIR})
file(CHMOD ${ZMT_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(zmt_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} zmt_test_guard Qt6::Test zmt_options)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen" "QT_LOGGING_RULES=qt.qpa.*=false"
          "XDG_RUNTIME_DIR=${ZMT_TEST_RUNTIME_DIR}")
  if(ZMT_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
                    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
