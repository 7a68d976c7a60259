# Helpers that give every target of ours the same warnings and the layer rule.
#
# The layer rule: a platform module sees its own public headers and those of the
# platform modules it links, never the repository root, so a platform source that
# includes a game folder's header ("match/...", "characters/...") fails to compile.

# Designated initializers that leave members at their defaults are how …Def structs are
# meant to be filled, so the missing-initializer warning is off.
set(LANTERN_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
# The browser build's clang takes coroutines from <experimental/coroutine> (core/Coroutine.h) and
# warns that the header is on its way out.
if(EMSCRIPTEN)
  list(APPEND LANTERN_WARNINGS -Wno-deprecated-experimental-coroutine)
endif()

# The backend a module's system-facing sources are built for: a module keeps what only the
# desktop uses in src/desktop/ and what only the browser uses in src/web/, beside the shared
# sources in src/. Both folders may hold a file of the same name: one class, two backends.
if(EMSCRIPTEN)
  set(LANTERN_BACKEND web)
else()
  set(LANTERN_BACKEND desktop)
endif()

# The library that gives GL's functions to the modules that draw: libepoxy loads them on the
# desktop; the browser's WebGL 2 is linked by the compiler itself and needs none.
function(lantern_gl_loader out)
  if(EMSCRIPTEN)
    set(${out} "" PARENT_SCOPE)
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
    set(${out} PkgConfig::EPOXY PARENT_SCOPE)
  endif()
endfunction()

# A platform module: platform/<name>/include is public, platform/<name>/src private.
function(lantern_platform_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(STATUS "lantern_${name}: no sources yet")
    return()
  endif()
  add_library(lantern_${name} STATIC ${ARG_SOURCES})
  target_include_directories(lantern_${name}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src/${LANTERN_BACKEND} ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_options(lantern_${name} PRIVATE ${LANTERN_WARNINGS})
  target_link_libraries(lantern_${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  add_library(lantern::${name} ALIAS lantern_${name})
endfunction()

# A game or app target: sees the repository root, so it may include game folders.
function(lantern_game_target name)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${LANTERN_WARNINGS})
endfunction()

# Programs that open a GL context: the system's GL driver is unloaded at exit with a few
# allocations of its own still held, which the leak checker would report against us.
set(LANTERN_GL_TEST_ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")

# The sources of a platform module, found by folder so a new file pair needs no list edit:
# the shared ones and those of this build's backend.
function(lantern_module_sources out)
  file(GLOB shared CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  file(GLOB backend CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${LANTERN_BACKEND}/*.cpp)
  set(${out} ${shared} ${backend} PARENT_SCOPE)
endfunction()

# A GoogleTest program made of every *Test.cpp in the calling folder, registered with CTest.
# ENVIRONMENT sets variables for every test of the program; RUNNER is a program that runs it
# (its listing too), given the program and its arguments.
function(lantern_test_folder name)
  cmake_parse_arguments(ARG "" "RUNNER" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${LANTERN_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    LANTERN_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    LANTERN_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  if(ARG_RUNNER)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${ARG_RUNNER})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# A game folder (match/, ui/screens/, ...) as its own library, lantern_game_<id> with "/" as
# "_". DEPENDS names the other game folders whose headers it may include, each declared before
# it; the layer check refuses every other arrow between game folders, and every arrow into
# app/. Every game folder may use any platform module. A folder with no sources yet is an
# interface target.
function(lantern_game_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  string(REPLACE "/" "_" id ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(deps "")
  foreach(dep ${ARG_DEPENDS})
    string(REPLACE "/" "_" depId ${dep})
    list(APPEND deps lantern_game_${depId})
  endforeach()
  if(sources)
    add_library(lantern_game_${id} STATIC ${sources})
    lantern_game_target(lantern_game_${id})
    target_include_directories(lantern_game_${id} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(lantern_game_${id} PUBLIC lantern_platform_all ${deps})
  else()
    add_library(lantern_game_${id} INTERFACE)
    target_include_directories(lantern_game_${id} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(lantern_game_${id} INTERFACE lantern_platform_all ${deps})
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY LANTERN_GAME_ARROWS "set(ARROWS_${id} \"${ARG_DEPENDS}\")\n")
  set_property(GLOBAL APPEND PROPERTY LANTERN_GAME_FOLDERS ${folder})
endfunction()
