# A program finds its data in ../share/inkaisle from its own folder, in the build tree as after installation.
set(INK_DATA_DIR ${PROJECT_BINARY_DIR}/share/inkaisle)
file(MAKE_DIRECTORY ${INK_DATA_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${INK_DATA_DIR}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/share/tests SYMBOLIC)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION share/inkaisle)
