# SDL2_image built for WebAssembly by tools/web/deps.sh: PNG loading and saving through the
# static libpng and zlib beside it.
include(CMakeFindDependencyMacro)
find_dependency(SDL2)
get_filename_component(_lantern_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET SDL2_image::SDL2_image)
  add_library(SDL2_image::SDL2_image STATIC IMPORTED)
  set_target_properties(SDL2_image::SDL2_image PROPERTIES
    IMPORTED_LOCATION "${_lantern_web_prefix}/lib/libSDL2_image.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_lantern_web_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "SDL2::SDL2;${_lantern_web_prefix}/lib/libpng16.a;${_lantern_web_prefix}/lib/libz.a")
endif()
unset(_lantern_web_prefix)
