# The toolchain of the web build: Debian's Emscripten, with the libraries that
# tools/web/deps.sh built into $LANTERN_WEB_DEPS/prefix (default build/web-deps/prefix) as the
# root that find_package, find_path and find_library search, so that the project's own find
# calls work unchanged and nothing of the desktop's /usr is taken by mistake.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{LANTERN_WEB_DEPS})
  set(_lantern_web_deps "$ENV{LANTERN_WEB_DEPS}")
else()
  set(_lantern_web_deps "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps")
endif()
get_filename_component(LANTERN_WEB_PREFIX "${_lantern_web_deps}/prefix" ABSOLUTE)
unset(_lantern_web_deps)

if(NOT EXISTS "${LANTERN_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "The web build's libraries are not in ${LANTERN_WEB_PREFIX}: run tools/web/deps.sh first.")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${LANTERN_WEB_PREFIX}")

# The prefix has a package file for each library it builds; CMake's own FindBullet would
# also ask for BulletSoftBody, which the game does not use and the prefix leaves out. A
# package the prefix has no file for (Threads) still falls back to CMake's find module.
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG ON)

# pkg-config looks only at the prefix and Emscripten's own folder, as emconfigure sets it:
# a desktop .pc file would put the host's headers and libraries into a WebAssembly build.
set(ENV{PKG_CONFIG_LIBDIR} "${LANTERN_WEB_PREFIX}/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
