# zmt_test(NAME SOURCES... LINKS... [GUI] [TIMEOUT S] [DEFINITIONS D...] [DEPENDS T...])
# adds the test class of NAME.cpp to its folder's test executable (tests/engine:
# tst_engine) and registers it with CTest as NAME, run as `tst_engine NAME`.
# One executable per folder links the libraries once for all of the folder's
# tests, and all of them reuse one precompiled header (tests/CMakeLists.txt).
# DEFINITIONS are compile definitions of NAME's own sources; DEPENDS are
# targets the test runs (zmt-cli, zmt-sim), built before the executable. GUI
# tests run on Qt's offscreen platform. Every test runs under the warning guard
# of tests/support/QtWarningGuard.h: a Qt warning the test did not declare with
# QTest::ignoreMessage fails it.

# Qt warns at start when the runtime directory is missing or not private.
set(ZMT_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
file(MAKE_DIRECTORY ${ZMT_TEST_RUNTIME_DIR})
file(CHMOD ${ZMT_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# zmt_test_executable(TARGET): an executable of test classes, with the test
# main and the guard's header ahead of every source.
function(zmt_test_executable target)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE zmt_test_main zmt_options)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # A few test files to a translation unit read the project's headers once
  # for all of them; so the names a test file keeps to itself (its rig, its
  # helpers) differ between the files of a folder.
  set_target_properties(${target} PROPERTIES AUTOMOC ON UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4
                        QT_TESTCASE_BUILDDIR ${PROJECT_BINARY_DIR}/tests)
  target_precompile_headers(${target} REUSE_FROM zmt_test_main)
endfunction()

function(zmt_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LINKS;DEFINITIONS;DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT folder)
    set(folder support)
  endif()
  string(REPLACE "/" "_" executable "tst_${folder}")
  if(NOT TARGET ${executable})
    zmt_test_executable(${executable})
  endif()
  target_sources(${executable} PRIVATE ${ARG_SOURCES})
  target_link_libraries(${executable} PRIVATE ${ARG_LINKS})
  if(ARG_DEFINITIONS)
    set_property(SOURCE ${ARG_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${executable} ${ARG_DEPENDS})
  endif()

  add_test(NAME ${name} COMMAND ${executable} ${name})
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
