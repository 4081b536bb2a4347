# The options dialog and the version box. The version tests read version
# blocks embedded in their own executables and in a fixture program built
# with the defaults only.
zmt_test(tst_optionboxform SOURCES tst_optionboxform.cpp LINKS zmt_shell_forms zmt_test_support GUI)

zmt_test(tst_verboxform SOURCES tst_verboxform.cpp LINKS zmt_shell_forms zmt_test_support GUI)
zmt_embed_version_block(tst_verboxform FILE_VERSION 1.0.1.1)

add_executable(zmt_version_fixture version_fixture.cpp)
target_link_libraries(zmt_version_fixture PRIVATE zmt_options)
zmt_embed_version_block(zmt_version_fixture)

zmt_test(tst_getversion2 SOURCES tst_getversion2.cpp LINKS zmt_shell_forms)
zmt_embed_version_block(tst_getversion2
  FILE_VERSION 1.0.1.1
  PRODUCT_VERSION "1.0 beta"
  COMPANY_NAME "ZMT Test Works"
  FILE_DESCRIPTION "Version reading test"
  INTERNAL_NAME "tst-getversion2"
  LEGAL_COPYRIGHT "Copyright (C) \"ZMT\" \\ test"
  LEGAL_TRADEMARKS "ZMT(TM)"
  ORIGINAL_FILENAME "tst_getversion2.bin"
  PRODUCT_NAME "ZMT 評価ターミナル"
  COMMENTS "first line\nsecond line"
  PRIVATE_BUILD "@FILE_VERSION@ stays as written"
  LANGUAGE 0x0411
  CODE_PAGE 0x03a4)
add_dependencies(tst_getversion2 zmt_version_fixture)
target_compile_definitions(tst_getversion2 PRIVATE
  ZMT_VERSION_FIXTURE="$<TARGET_FILE:zmt_version_fixture>"
  ZMT_PROJECT_VERSION="${PROJECT_VERSION}")

# The main window and start-up, driven against scripted ports and the
# virtual module.
zmt_test(tst_mainwindow SOURCES tst_mainwindow.cpp WindowRig.h
  LINKS zmt_shell zmt_test_port GUI)
