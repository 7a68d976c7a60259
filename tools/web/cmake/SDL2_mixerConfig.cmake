# SDL2_mixer built for WebAssembly by tools/web/deps.sh: WAVE and Ogg Vorbis, the latter
# through the static libvorbisfile, libvorbis and libogg beside it.
include(CMakeFindDependencyMacro)
find_dependency(SDL2)
get_filename_component(_lantern_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer STATIC IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES
    IMPORTED_LOCATION "${_lantern_web_prefix}/lib/libSDL2_mixer.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_lantern_web_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "SDL2::SDL2;${_lantern_web_prefix}/lib/libvorbisfile.a;${_lantern_web_prefix}/lib/libvorbis.a;${_lantern_web_prefix}/lib/libogg.a")
endif()
unset(_lantern_web_prefix)
