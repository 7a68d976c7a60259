# SDL2 built for WebAssembly by tools/web/deps.sh, as a static library. The target carries
# the same include folders as the desktop's, so both `<SDL.h>` and `<SDL2/SDL.h>` work.
# SDL's audio code calls two of Emscripten's JavaScript helpers that a link leaves out unless
# asked for. They are named in a file beside this one because CMake's escaping of "$" in
# link options does not survive the Ninja generator; a program that sets
# DEFAULT_LIBRARY_FUNCS_TO_INCLUDE itself must name them too.
get_filename_component(_lantern_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION "${_lantern_web_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_lantern_web_prefix}/include;${_lantern_web_prefix}/include/SDL2"
    INTERFACE_LINK_OPTIONS "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/SDL2LibraryFunctions.json")
endif()

set(SDL2_INCLUDE_DIRS "${_lantern_web_prefix}/include;${_lantern_web_prefix}/include/SDL2")
set(SDL2_LIBRARIES SDL2::SDL2)
unset(_lantern_web_prefix)
