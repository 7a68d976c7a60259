# Fails when a platform source includes a game or app header, or when a public platform header
# includes a backend library's header (those stay inside their module's .cpp files).
file(GLOB_RECURSE sources ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(violations "")
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX
    "^[ \t]*#[ \t]*include[ \t]*[\"<](rules|match|characters|level|data|ui|camera|services|lantern|demo|harness)/")
  foreach(line ${includes})
    string(APPEND violations "${source}: ${line}\n")
  endforeach()
endforeach()

file(GLOB_RECURSE public_headers ${ROOT}/platform/*/include/*.h)
foreach(header ${public_headers})
  file(STRINGS ${header} includes REGEX
    "^[ \t]*#[ \t]*include[ \t]*[\"<](SDL|bt[A-Z]|Bullet|btBullet|Recast|Detour|recastnavigation/|sqlite3|epoxy/|GL/|GLES)")
  foreach(line ${includes})
    string(APPEND violations "${header}: ${line}\n")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "layer rule broken:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "layer rule holds in ${count} platform files")
