# What every target shares: the include root, the maths and format libraries, and one precompiled header.
add_library(ink_common INTERFACE)
target_include_directories(ink_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(ink_common INTERFACE glm::glm fmt::fmt nlohmann_json::nlohmann_json)

set(INK_PRECOMPILED_HEADERS <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory>
    <optional> <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp>)

# ink_library(<name> <folder> [USES <our libraries>...] [HIDES <outside libraries>...])
# One layer of the program, made of every source below the folder. Classes register themselves for content as the
# program starts, so whoever uses a layer links all of it.
function(ink_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES;HIDES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ink_common ${ARG_USES})
        return()
    endif()
    add_library(${name}_code STATIC ${sources})
    target_link_libraries(${name}_code PUBLIC ink_common ${ARG_USES} PRIVATE ${ARG_HIDES})
    target_precompile_headers(${name}_code PRIVATE ${INK_PRECOMPILED_HEADERS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>)
endfunction()
