# SDL2_ttf built for WebAssembly by tools/web/deps.sh, shaping with HarfBuzz and drawing with
# FreeType as on the desktop, through the static libraries beside it.
include(CMakeFindDependencyMacro)
find_dependency(SDL2)
get_filename_component(_lantern_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf STATIC IMPORTED)
  set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES
    IMPORTED_LOCATION "${_lantern_web_prefix}/lib/libSDL2_ttf.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_lantern_web_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "SDL2::SDL2;${_lantern_web_prefix}/lib/libharfbuzz.a;${_lantern_web_prefix}/lib/libfreetype.a")
endif()
unset(_lantern_web_prefix)
