# The game's folders in layers, from the bottom up, and the arrows between them: each folder uses
# only folders listed above it here, so the arrows never form a loop. A lower folder that must
# tell a higher one something owns the event or the interface (a character's catch event, the
# screen service) and the higher one listens or implements it. Every arrow is declared here and
# nowhere else; the layer test refuses an arrow upwards, one that is not declared, and one that
# no file uses. docs/ARCHITECTURE.md draws them.
add_library(lantern_platform_all INTERFACE)
foreach(module ${LANTERN_MODULES})
  if(TARGET lantern_${module})
    target_link_libraries(lantern_platform_all INTERFACE lantern_${module})
  endif()
endforeach()

# the game's rule numbers
lantern_game_folder(rules)
# the registry of the long-lived services; adverts, sound, links
lantern_game_folder(services)
# the screen contract, the screen service and the screen manager
lantern_game_folder(ui/framework DEPENDS services)
# the records (skins, levels), saved progress and the skin catalogue
lantern_game_folder(data DEPENDS services ui/framework)
# the character base, the player, the computer characters, the vision cone, the skins
lantern_game_folder(characters DEPENDS rules services ui/framework data)
# the match controller and its countdown
lantern_game_folder(match DEPENDS rules services ui/framework characters)
# the level's props, pickups and generator
lantern_game_folder(level DEPENDS rules data characters)
# the camera director
lantern_game_folder(camera DEPENDS characters)
# every screen
lantern_game_folder(ui/screens DEPENDS rules services ui/framework data characters match)

add_library(lantern_game INTERFACE)
get_property(folders GLOBAL PROPERTY LANTERN_GAME_FOLDERS)
foreach(folder ${folders})
  string(REPLACE "/" "_" id ${folder})
  target_link_libraries(lantern_game INTERFACE lantern_game_${id})
endforeach()
get_property(arrows GLOBAL PROPERTY LANTERN_GAME_ARROWS)
file(WRITE ${PROJECT_BINARY_DIR}/GameArrows.cmake "${arrows}set(GAME_FOLDERS \"${folders}\")\n")
