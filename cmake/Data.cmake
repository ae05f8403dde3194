# A program finds its data in ../share/inkaisle from its own folder, in the build tree as after installation.
set(INK_DATA_DIR ${PROJECT_BINARY_DIR}/share/inkaisle)
file(MAKE_DIRECTORY ${INK_DATA_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${INK_DATA_DIR}/content SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/share/tests SYMBOLIC)
# The sounds' descriptions stay behind: the game plays the WAV files baked from them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION share/inkaisle REGEX "/sounds/src$" EXCLUDE)

# The typefaces that text is set in, copied from the system's font packages, with the icon font's names and code
# points as "name hex" lines.
set(INK_FONT_DIR ${INK_DATA_DIR}/fonts)
file(MAKE_DIRECTORY ${INK_FONT_DIR})
foreach(face opentype/inter/Inter-Regular.otf opentype/inter/Inter-SemiBold.otf opentype/inter/Inter-ExtraBold.otf
        truetype/dseg/DSEG7Classic-Bold.ttf truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
    find_file(font_${face} ${face} PATHS /usr/share/fonts NO_DEFAULT_PATH REQUIRED)
    file(COPY ${font_${face}} DESTINATION ${INK_FONT_DIR})
endforeach()
find_file(INK_ICON_NAMES _variables.scss PATHS /usr/share/fonts-material-design-icons-iconfont/scss NO_DEFAULT_PATH
    REQUIRED)
file(STRINGS ${INK_ICON_NAMES} icon_lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
list(TRANSFORM icon_lines REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "\\1 \\2")
list(JOIN icon_lines "\n" icon_text)
file(WRITE ${INK_FONT_DIR}/icons.txt "${icon_text}\n")
install(DIRECTORY ${INK_FONT_DIR} DESTINATION share/inkaisle)
