# Reads the layering table (scripts/layering/layers.txt) once, so that
# zmt_library() can refuse a link the library's row does not allow, and
# registers the include check that enforces the same table on the sources.

set(ZMT_LAYERS_TABLE "${PROJECT_SOURCE_DIR}/scripts/layering/layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ZMT_LAYERS_TABLE}")
file(STRINGS "${ZMT_LAYERS_TABLE}" _zmt_layer_lines)
set(_zmt_row "")
foreach(line IN LISTS _zmt_layer_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line MATCHES "^row[ \t]+(.+)$")
    set(_zmt_row "${CMAKE_MATCH_1}")
    set_property(GLOBAL PROPERTY ZMT_LAYER_ROW_${_zmt_row} TRUE)
  elseif(line MATCHES "^(uses|qt)[ \t]+(.+)$")
    separate_arguments(_zmt_items UNIX_COMMAND "${CMAKE_MATCH_2}")
    set_property(GLOBAL APPEND PROPERTY ZMT_LAYER_${CMAKE_MATCH_1}_${_zmt_row} ${_zmt_items})
  endif()
endforeach()

# zmt_check_links(NAME ROW LINKS...): a configure error for a link the row
# does not allow.
function(zmt_check_links name row)
  get_property(known GLOBAL PROPERTY ZMT_LAYER_ROW_${row})
  if(NOT known)
    message(FATAL_ERROR "${name}: ${row} is no row of ${ZMT_LAYERS_TABLE}")
  endif()
  get_property(uses GLOBAL PROPERTY ZMT_LAYER_uses_${row})
  get_property(qt GLOBAL PROPERTY ZMT_LAYER_qt_${row})
  foreach(link IN LISTS ARGN)
    if(link MATCHES "^Qt6::(.+)$")
      if(NOT CMAKE_MATCH_1 IN_LIST qt)
        message(FATAL_ERROR "${name} (row ${row}) may not link ${link}; its Qt modules: ${qt}")
      endif()
    elseif(link MATCHES "^zmt_" AND TARGET ${link})
      get_target_property(other ${link} ZMT_ROW)
      if(other AND NOT other STREQUAL row AND NOT other IN_LIST uses)
        message(FATAL_ERROR "${name} (row ${row}) may not link ${link} (row ${other}); it uses: ${uses}")
      endif()
    endif()
  endforeach()
endfunction()

# Every ctest run checks the includes against the table; a second test shows
# that the check catches planted includes across rows, in every form an
# include can name a file of the project.
get_target_property(_zmt_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(GET _zmt_qt_core_includes 0 _zmt_qt_include_root)
get_filename_component(_zmt_qt_include_root "${_zmt_qt_include_root}" DIRECTORY)
add_test(NAME layering
         COMMAND "${PROJECT_SOURCE_DIR}/scripts/layering/check-layering.sh"
                 "${PROJECT_SOURCE_DIR}/src" "${ZMT_LAYERS_TABLE}" "${_zmt_qt_include_root}")
add_test(NAME layering_catches_a_planted_include
         COMMAND "${PROJECT_SOURCE_DIR}/scripts/layering/check-layering.sh"
                 "${PROJECT_SOURCE_DIR}/tests/layering/planted" "${ZMT_LAYERS_TABLE}"
                 "${_zmt_qt_include_root}")
# Each planted include, and the nested event loop, must be reported, in the
# check's order of files.
set(_zmt_planted
  "engine/Planted.h:3: includes <QWidget> \\(Qt Widgets\\); row engine may use Qt Core"
  "engine/PlantedAngled.cpp:1: includes <airmonitor/FreqRssiTable.h> \\(row airmonitor\\); row engine may use: nothing of the project"
  "engine/PlantedLoop.cpp:5: uses processEvents; only rows shell cli app may"
  "engine/PlantedRelative.cpp:1: includes \"../core/CHPlan.h\" \\(core/CHPlan.h, row core\\); row engine may use: nothing of the project"
  "sim/Planted.cpp:1: includes \"engine/Engine.h\" \\(row engine\\); row sim may use: nothing of the project")
list(JOIN _zmt_planted ".*" _zmt_planted)
set_tests_properties(layering_catches_a_planted_include PROPERTIES PASS_REGULAR_EXPRESSION
  "${_zmt_planted}")

add_test(NAME format COMMAND "${PROJECT_SOURCE_DIR}/scripts/check-format.sh" "${PROJECT_SOURCE_DIR}")
set_tests_properties(format PROPERTIES SKIP_RETURN_CODE 77)
