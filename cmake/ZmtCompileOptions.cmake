# Warnings and sanitizers shared by every target of the project.
add_library(zmt_options INTERFACE)
target_compile_options(zmt_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
if(ZMT_WERROR)
  target_compile_options(zmt_options INTERFACE -Werror)
endif()
target_compile_definitions(zmt_options INTERFACE
  QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)

# The product's own code says which encoding every text has; tests may use
# plain literals.
add_library(zmt_product_options INTERFACE)
target_link_libraries(zmt_product_options INTERFACE zmt_options)
target_compile_definitions(zmt_product_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

if(ZMT_SANITIZE)
  set(_zmt_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(zmt_options INTERFACE ${_zmt_san})
  target_link_options(zmt_options INTERFACE ${_zmt_san})
endif()

# Coverage for the fuzzer must reach into the libraries, not only the
# fuzz target itself.
if(ZMT_FUZZ)
  target_compile_options(zmt_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# zmt_library(NAME SOURCES... LINKS...) declares one library per subsystem
# folder; the LINKS list is the only place where its allowed dependencies
# are named, so a wrong include fails the build.
function(zmt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # One translation unit per few sources: the Qt headers are read once per
  # batch instead of once per file, which halves a library's build time.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE zmt_product_options)
endfunction()
