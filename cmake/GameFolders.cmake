# The game's folders and the arrows between them. The rules of one subsystem often reach
# into another (the match controller listens to characters, characters ask the match
# controller whether it is paused), so some arrows go both ways; each one is declared here
# and nowhere else.
add_library(lantern_platform_all INTERFACE)
foreach(module ${LANTERN_MODULES})
  if(TARGET lantern_${module})
    target_link_libraries(lantern_platform_all INTERFACE lantern_${module})
  endif()
endforeach()

lantern_game_folder(rules)
lantern_game_folder(services)
lantern_game_folder(ui/framework DEPENDS services match)
lantern_game_folder(data DEPENDS ui/framework services)
lantern_game_folder(level DEPENDS rules data characters services)
lantern_game_folder(match DEPENDS rules characters data level services ui/framework)
lantern_game_folder(characters DEPENDS rules match data level services ui/framework)
lantern_game_folder(camera DEPENDS characters match)
lantern_game_folder(ui/screens DEPENDS rules ui/framework match characters level data camera services)

add_library(lantern_game INTERFACE)
get_property(folders GLOBAL PROPERTY LANTERN_GAME_FOLDERS)
foreach(folder ${folders})
  string(REPLACE "/" "_" id ${folder})
  target_link_libraries(lantern_game INTERFACE lantern_game_${id})
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/GameArrows.cmake "${LANTERN_GAME_ARROWS}set(GAME_FOLDERS \"${folders}\")\n")
