# The Debian package: the files an installed terminal carries beyond the
# install rules of src/app (manual pages, icons for the menu's sizes, the
# copyright and changelog Debian wants), and CPack set up for `cpack -G DEB`.
# scripts/package.sh configures, builds and packs.

if(ZMT_CORE_ONLY)
  message(FATAL_ERROR "ZMT_PACKAGE needs the window: configure without ZMT_CORE_ONLY")
endif()
find_program(ZMT_HELP2MAN help2man REQUIRED)
find_program(ZMT_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZMT_GZIP gzip REQUIRED)

set(ZMT_MAINTAINER "The ZMT terminal developers <zmt-terminal@example.org>")
set(_zmt_package_dir ${CMAKE_BINARY_DIR}/package)
set(_zmt_data ${PROJECT_SOURCE_DIR}/data)
set(_zmt_package_outputs)

# Each manual page is its program's --help (zmt-cli's --help-all, which adds
# every command's options) through help2man, so the help text is the one
# source; the .h2m file adds what help does not say (files, examples).
function(_zmt_manual_page program help_option summary)
  set(page ${_zmt_package_dir}/${program}.1)
  set(include ${_zmt_data}/package/${program}.h2m)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${ZMT_HELP2MAN} --no-info --help-option=${help_option} --name=${summary}
            --include=${include} --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${ZMT_GZIP} -9nf ${page}
    DEPENDS ${program} ${include}
    COMMENT "Manual page of ${program}"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION share/man/man1)
  set(_zmt_package_outputs ${_zmt_package_outputs} ${page}.gz PARENT_SCOPE)
endfunction()

_zmt_manual_page(zmt-terminal --help "evaluation and test terminal for ZMT radio modem modules")
_zmt_manual_page(zmt-cli --help-all "command-line tool of the ZMT terminal")
_zmt_manual_page(zmt-sim --help "virtual ZMT radio modem module on a pseudo-terminal")

# PNG renders of the scalable icon at the sizes menus and launchers ask for.
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${_zmt_package_dir}/icons/${size}/zmt-terminal.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_zmt_package_dir}/icons/${size}
    COMMAND ${ZMT_RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
            ${_zmt_data}/zmt-terminal.svg
    DEPENDS ${_zmt_data}/zmt-terminal.svg
    VERBATIM)
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND _zmt_package_outputs ${png})
endforeach()

# The changelog's date is the build's: SOURCE_DATE_EPOCH when set, as
# scripts/package.sh sets it from the last commit.
string(TIMESTAMP ZMT_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${_zmt_data}/package/changelog.in ${_zmt_package_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${_zmt_package_dir}/changelog.gz
  COMMAND ${ZMT_GZIP} -9nkf ${_zmt_package_dir}/changelog
  DEPENDS ${_zmt_package_dir}/changelog
  VERBATIM)
list(APPEND _zmt_package_outputs ${_zmt_package_dir}/changelog.gz)
install(FILES ${_zmt_data}/package/copyright ${_zmt_package_dir}/changelog.gz
        DESTINATION share/doc/zmt-terminal)

add_custom_target(zmt-package-files ALL DEPENDS ${_zmt_package_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zmt-terminal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZMT_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zmt-terminal.example.org/)
# Depends comes from the libraries the programs link (dpkg-shlibdeps); Qt's
# xcb platform and SVG plugins come with the libraries that depend on them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluation and test terminal for ZMT radio modem modules")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The ZMT terminal talks to a ZMT-429V or ZMT-434V low-power radio modem
module on a serial port: it sends the module's ASCII commands, shows the
traffic as text or hexadecimal bytes, tests the module's digital ports,
runs packet error-rate tests and surveys the radio environment (signal
strength over channels or over time, survey logs, heat maps, images).

The package holds the window (zmt-terminal), a command-line tool for
scripts (zmt-cli) and a virtual module on a pseudo-terminal (zmt-sim).
The serial devices belong to the group dialout: add the user to it to
reach a module.")
include(CPack)
