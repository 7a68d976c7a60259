# Bullet built for WebAssembly by tools/web/deps.sh, in single precision as the desktop's.
# The variables are those of Debian's BulletConfig.cmake (folders relative to the root).
# The three libraries are imported under their plain names, global, so that linking
# "BulletDynamics" from any folder finds them here and not on the linker's default path.
get_filename_component(_lantern_web_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

set(BULLET_FOUND 1)
set(BULLET_DEFINITIONS "")
set(BULLET_ROOT_DIR "${_lantern_web_prefix}")
set(BULLET_INCLUDE_DIR "include/bullet")
set(BULLET_INCLUDE_DIRS "include/bullet")
set(BULLET_LIBRARY_DIRS "lib")
set(BULLET_LIBRARIES "LinearMath;BulletCollision;BulletDynamics")
set(BULLET_VERSION_STRING "${Bullet_VERSION}")

set(_lantern_bullet_needs_LinearMath "")
set(_lantern_bullet_needs_BulletCollision "LinearMath")
set(_lantern_bullet_needs_BulletDynamics "BulletCollision")
foreach(_lantern_bullet_library LinearMath BulletCollision BulletDynamics)
  if(NOT TARGET ${_lantern_bullet_library})
    add_library(${_lantern_bullet_library} STATIC IMPORTED GLOBAL)
    set_target_properties(${_lantern_bullet_library} PROPERTIES
      IMPORTED_LOCATION "${_lantern_web_prefix}/lib/lib${_lantern_bullet_library}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${_lantern_web_prefix}/include/bullet"
      INTERFACE_LINK_LIBRARIES "${_lantern_bullet_needs_${_lantern_bullet_library}}")
  endif()
endforeach()
unset(_lantern_bullet_library)
unset(_lantern_bullet_needs_LinearMath)
unset(_lantern_bullet_needs_BulletCollision)
unset(_lantern_bullet_needs_BulletDynamics)
unset(_lantern_web_prefix)
