# Run as a script (cmake -DSOURCE=... -DDESTINATION=... -P ZmtShippedFiles.cmake):
# copies SOURCE to DESTINATION unless something is there already.
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT EXISTS "${DESTINATION}" AND NOT IS_SYMLINK "${DESTINATION}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}")
  endif()
  return()
endif()

# zmt_ship_missing_files(TARGET SOURCE_DIR DESTINATION_DIR FILE...) puts the
# files that DESTINATION_DIR lacks there from SOURCE_DIR, at every build of
# TARGET, and leaves alone those it has: once the terminal has run from the
# build tree, its settings file there holds the developer's port, colours
# and options, which neither a new configure nor a build may replace.
function(zmt_ship_missing_files target source_dir destination_dir)
  set(commands)
  foreach(file IN LISTS ARGN)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -DSOURCE=${source_dir}/${file}
         -DDESTINATION=${destination_dir}/${file} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  endforeach()
  add_custom_target(${target}-shipped-files ALL ${commands} VERBATIM)
  add_dependencies(${target} ${target}-shipped-files)
endfunction()
