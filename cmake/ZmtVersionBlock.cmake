# zmt_embed_version_block(<target>
#     [FILE_VERSION <a.b.c.d>] [PRODUCT_VERSION <text>]
#     [COMPANY_NAME <text>] [FILE_DESCRIPTION <text>] [INTERNAL_NAME <text>]
#     [LEGAL_COPYRIGHT <text>] [LEGAL_TRADEMARKS <text>] [ORIGINAL_FILENAME <text>]
#     [PRODUCT_NAME <text>] [COMMENTS <text>] [PRIVATE_BUILD <text>] [SPECIAL_BUILD <text>]
#     [LANGUAGE <number>] [CODE_PAGE <number>])
#
# Embeds a version block (shell/VersionBlockLayout.h) into the executable
# <target>, which GetVersion2 reads back from the executable file. A field not
# given takes the variable ZMT_VERSION_<FIELD> when that is set, otherwise the
# default below; an empty text is left out of the block. FILE_VERSION defaults
# to PROJECT_VERSION in four parts (1.0.0 gives 1.0.0.0), PRODUCT_VERSION to
# the file version, INTERNAL_NAME to the executable's name, ORIGINAL_FILENAME
# to its file name. LANGUAGE 0x0409 (US English) and CODE_PAGE 65001 (UTF-8,
# the texts' encoding) make the table "\StringFileInfo\0409fde9\".

function(_zmt_four_part_version out version)
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(SUBLIST parts 0 4 parts)
  list(JOIN parts "." joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The text as the inside of a C++ string literal.
function(_zmt_cpp_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(zmt_embed_version_block target)
  set(texts FILE_VERSION PRODUCT_VERSION COMPANY_NAME FILE_DESCRIPTION INTERNAL_NAME
            LEGAL_COPYRIGHT LEGAL_TRADEMARKS ORIGINAL_FILENAME PRODUCT_NAME COMMENTS
            PRIVATE_BUILD SPECIAL_BUILD)
  cmake_parse_arguments(ARG "" "${texts};LANGUAGE;CODE_PAGE" "" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zmt_embed_version_block: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    message(FATAL_ERROR "zmt_embed_version_block: ${target} is not an executable")
  endif()

  get_target_property(exe_name ${target} OUTPUT_NAME)
  if(NOT exe_name)
    set(exe_name ${target})
  endif()
  _zmt_four_part_version(file_version "${PROJECT_VERSION}")

  set(default_FILE_VERSION "${file_version}")
  set(default_COMPANY_NAME "The ZMT terminal developers")
  set(default_FILE_DESCRIPTION "ZMT-429V - Evaluation software program")
  set(default_INTERNAL_NAME "${exe_name}")
  set(default_LEGAL_COPYRIGHT
      "Copyright (C) The ZMT terminal developers. Free software under the GNU General Public License, version 3; it comes with no warranty.")
  set(default_ORIGINAL_FILENAME "${exe_name}${CMAKE_EXECUTABLE_SUFFIX}")
  set(default_PRODUCT_NAME "ZMT Evaluation Terminal")
  set(default_LANGUAGE 0x0409)
  set(default_CODE_PAGE 65001)

  foreach(field IN LISTS texts ITEMS LANGUAGE CODE_PAGE)
    if(DEFINED ARG_${field})
      set(value_${field} "${ARG_${field}}")
    elseif(DEFINED ZMT_VERSION_${field})
      set(value_${field} "${ZMT_VERSION_${field}}")
    else()
      set(value_${field} "${default_${field}}")
    endif()
    if(field STREQUAL "FILE_VERSION")
      set(default_PRODUCT_VERSION "${value_FILE_VERSION}")
    endif()
  endforeach()

  foreach(field IN LISTS texts)
    _zmt_cpp_string(_zmt_${field} "${value_${field}}")
  endforeach()
  foreach(field LANGUAGE CODE_PAGE)
    if(NOT value_${field} MATCHES "^(0[xX][0-9a-fA-F]+|[0-9]+)$")
      message(FATAL_ERROR
              "zmt_embed_version_block: ${field} must be a number, not '${value_${field}}'")
    endif()
    set(_zmt_${field} "${value_${field}}")
  endforeach()

  set(_zmt_target ${target})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_block.cpp")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ZmtVersionBlock.cpp.in" "${source}" @ONLY)
  target_sources(${target} PRIVATE "${source}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
endfunction()
