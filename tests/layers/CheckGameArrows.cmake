# Fails when the game folders' arrows, as declared in cmake/GameFolders.cmake and as the
# includes draw them, break the layering:
#   a game folder includes a header of app/;
#   a folder includes a header of a game folder that its target does not declare;
#   a folder declares an arrow that none of its files uses (the list would only grow);
#   a folder declares an arrow to a folder that is not declared before it (an arrow upwards,
#   the only way the arrows can form a loop).
# ROOT is the tree to read, ARROWS the file that GameFolders.cmake writes.
# The IN_LIST test below needs the policies of a current CMake, which script mode does not set.
cmake_minimum_required(VERSION 3.25)
include(${ARROWS})
set(violations "")
set(checked 0)
set(below "")
foreach(folder ${GAME_FOLDERS})
  string(REPLACE "/" "_" id ${folder})
  set(declared ${ARROWS_${id}})
  foreach(target ${declared})
    if(NOT target IN_LIST below)
      string(APPEND violations
        "  ${folder} declares ${target}, which is not declared before it (the arrows would form a loop)\n")
    endif()
  endforeach()
  set(used "")
  file(GLOB sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
      if(path MATCHES "^(lantern|demo|harness)/")
        string(APPEND violations "  ${source}: ${line} (the game never includes app/)\n")
        continue()
      endif()
      set(target "")
      foreach(other ${GAME_FOLDERS})
        string(LENGTH "${other}/" length)
        string(SUBSTRING "${path}" 0 ${length} prefix)
        if(prefix STREQUAL "${other}/")
          set(target ${other})
        endif()
      endforeach()
      if(NOT target OR target STREQUAL folder)
        continue()
      endif()
      list(APPEND used ${target})
      if(NOT target IN_LIST declared)
        string(APPEND violations "  ${source}: ${line} (${folder} does not declare ${target})\n")
      endif()
    endforeach()
  endforeach()
  foreach(target ${declared})
    if(NOT target IN_LIST used)
      string(APPEND violations "  ${folder} declares ${target}, but none of its files includes it\n")
    endif()
  endforeach()
  list(APPEND below ${folder})
endforeach()
# Each problem's line is indented, which CMake prints as it stands: a paragraph it would wrap at a
# width that depends on how long the checkout's path is.
if(violations)
  message(FATAL_ERROR "game arrows broken:\n${violations}")
endif()
message(STATUS "game arrows hold in ${checked} game files")
