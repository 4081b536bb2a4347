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

# lld links in a third of the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZMT_HAVE_LLD)
if(ZMT_HAVE_LLD)
  target_link_options(zmt_options INTERFACE -fuse-ld=lld)
endif()

# The product's own code says which encoding every text has; tests may use
# plain literals.
add_library(zmt_product_options INTERFACE)
target_link_libraries(zmt_product_options INTERFACE zmt_options)
target_compile_definitions(zmt_product_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

# Qt's targets define QT_NO_DEBUG in every configuration but Debug, and that
# takes Q_ASSERT out; a tree without a build type (./test.sh's) keeps it.
if(NOT CMAKE_BUILD_TYPE)
  target_compile_options(zmt_options INTERFACE -UQT_NO_DEBUG)
endif()

if(ZMT_SANITIZE)
  set(_zmt_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(zmt_options INTERFACE ${_zmt_san})
  target_link_options(zmt_options INTERFACE ${_zmt_san})
endif()

# Coverage for the fuzzer must reach into the libraries, not only the
# fuzz target itself. Every other executable of the tree links them too, so
# it links with the same option: clang then adds the runtime that defines
# the coverage hooks the instrumented code calls (the fuzz targets get
# libFuzzer's own).
if(ZMT_FUZZ)
  target_compile_options(zmt_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(zmt_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# Precompiled headers of the libraries: the Qt headers they include most,
# made once by a host library and reused by every library of the same kind,
# those of rows with widgets and those without (a library sees no Qt widget
# its row may not include). The headers of the Qt modules do not look at
# which modules a library links, so one header serves all of a kind.
set(ZMT_PCH_CORE <QtGlobal> <QString> <QStringList> <QByteArray> <QByteArrayView> <QObject>
    <QList> <QHash> <QTimer> <QFile> <QFileInfo> <QDir> <QDateTime> <QTextStream>
    <QElapsedTimer> <QCoreApplication> <QPointer>)
set(ZMT_PCH_WIDGETS ${ZMT_PCH_CORE} <QWidget> <QApplication> <QVBoxLayout> <QHBoxLayout>
    <QGridLayout> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QGroupBox> <QDialog>
    <QPainter> <QColor> <QImage>)

# zmt_precompiled_header_host(NAME QT_MODULE HEADERS...): the library that
# makes a precompiled header for others to reuse. A precompiled header is
# refused where a macro it was made with is missing, so the host sees the
# module's headers but is made with QtCore's macros alone, which every
# library has.
function(zmt_precompiled_header_host name qt_module)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "// The host of a precompiled header.\n")
  add_library(${name} STATIC "${source}")
  target_link_libraries(${name} PRIVATE Qt6::Core zmt_product_options)
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:${qt_module},INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

function(zmt_reuse_precompiled_header name row)
  get_property(qt GLOBAL PROPERTY ZMT_LAYER_qt_${row})
  if("Widgets" IN_LIST qt AND TARGET zmt_pch_widgets)
    target_precompile_headers(${name} REUSE_FROM zmt_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM zmt_pch_core)
  endif()
endfunction()

# zmt_library(NAME [ROW folder] SOURCES... [LINKS...] [PUBLIC_LINKS...]
#             [PRECOMPILE HEADERS...])
# declares one library of a folder of src/ (ROW defaults to the folder of the
# CMakeLists.txt; a feature's widgets name theirs, e.g. ROW console/widgets).
# LINKS are private; PUBLIC_LINKS are the ones its headers expose. Every link
# must be allowed by the library's row of scripts/layering/layers.txt: a
# project library of a row it uses, or a Qt module it names. PRECOMPILE gives
# the library a precompiled header of its own in place of the shared one, for
# a heavy header most of its sources include (the charts' qcustomplot.h reads
# all of QtWidgets, QtGui and QtPrintSupport).
function(zmt_library name)
  cmake_parse_arguments(ARG "" "ROW" "SOURCES;LINKS;PUBLIC_LINKS;PRECOMPILE" ${ARGN})
  if(NOT ARG_ROW)
    file(RELATIVE_PATH ARG_ROW "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  zmt_check_links(${name} "${ARG_ROW}" ${ARG_LINKS} ${ARG_PUBLIC_LINKS})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILE})
  else()
    zmt_reuse_precompiled_header(${name} "${ARG_ROW}")
  endif()
  # One translation unit per few sources: the Qt headers are read once per
  # batch instead of once per file, which halves a library's build time.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8
                                           ZMT_ROW "${ARG_ROW}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS} zmt_product_options)
endfunction()
