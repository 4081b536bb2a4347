# The options dialog and the version box, with the version block that the
# version box reads from the executable.
include(ZmtVersionBlock)

zmt_library(zmt_shell_forms
  SOURCES
    ColourSwatch.cpp
    GetVersion2.cpp
    LinkLabel.cpp
    OptionBoxForm.cpp
    VerBoxForm.cpp
    VersionBlock.cpp
  LINKS zmt_shell_core zmt_shell_dialogs Qt6::Widgets)
