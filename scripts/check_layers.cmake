# Fails when a source file includes a layer above its own. The layers, lowest first: engine, game,
# desktop, app; tests/<layer>/ counts as its layer. Besides, the engine and the game never include
# the window, GL (GLES and the browser's included) or ImGui headers, and the game none of Bullet's:
# those belong to the shell and to engine/physics.
#
#   cmake -DROOT=<source tree> -P scripts/check_layers.cmake
#
# An include that names a file under ROOT/tests/ and none under ROOT/ is a test helper (the process
# helper in tests/app/, say), not a layer, and is left alone.
#
# Inside game/ the folders are layered the same way, lowest first as GAME_FOLDERS lists them: a
# file in game/<folder>/ includes from its own folder or a lower one, and every folder of game/
# stands in the list. docs/architecture.md draws the same order and must name it as written here.
# The game's tests are left out of this rule: their fixtures build whole scenes.
#
# One more rule keeps builds short: no header of the engine, the game or the shell includes
# <nlohmann/json.hpp>. Components declare Describe with <nlohmann/json_fwd.hpp> and write their
# fields in their .cpp files, so the full header stays out of every file that merely uses them.
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: give the source tree as -DROOT=<dir>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(LAYERS engine game desktop app)
set(FOREIGN_engine "SDL[^/]*\\.h|SDL2/|GL/|GLES3/|epoxy/|emscripten|imgui")
set(FOREIGN_game "SDL[^/]*\\.h|SDL2/|GL/|GLES3/|epoxy/|emscripten|imgui|bt[A-Z][A-Za-z]*\\.h|Bullet|LinearMath/")

set(GAME_FOLDERS foundation ui host presentation progression play monetisation frontend scenes)
list(JOIN GAME_FOLDERS " < " GAME_ORDER)

set(failures "")

if(EXISTS ${ROOT}/docs/architecture.md)
  file(READ ${ROOT}/docs/architecture.md architecture)
  string(FIND "${architecture}" "${GAME_ORDER}" drawn)
  if(drawn EQUAL -1)
    string(APPEND failures "docs/architecture.md: does not draw game/'s folder order \"${GAME_ORDER}\"\n")
  endif()
endif()

file(GLOB game_entries RELATIVE ${ROOT}/game LIST_DIRECTORIES true ${ROOT}/game/*)
foreach(entry IN LISTS game_entries)
  list(FIND GAME_FOLDERS "${entry}" placed)
  if(IS_DIRECTORY ${ROOT}/game/${entry} AND placed EQUAL -1)
    string(APPEND failures "game/${entry}/: a folder of game/ outside its order (${GAME_ORDER})\n")
  endif()
endforeach()

set(rank 0)
foreach(layer IN LISTS LAYERS)
  set(above "")
  set(i 0)
  foreach(other IN LISTS LAYERS)
    if(i GREATER rank)
      list(APPEND above ${other})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()

  file(GLOB_RECURSE files RELATIVE ${ROOT}
       ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.cpp
       ${ROOT}/tests/${layer}/*.h ${ROOT}/tests/${layer}/*.hpp ${ROOT}/tests/${layer}/*.cpp)
  foreach(file IN LISTS files)
    # Split by hand rather than with file(STRINGS), whose list breaks lines at every ';' and would
    # put the line numbers off.
    file(READ ${ROOT}/${file} text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" all "${text}")
    set(number 0)
    foreach(line IN LISTS all)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(target "${CMAKE_MATCH_2}")
      if(quote STREQUAL "\"" AND file MATCHES "^game/([^/]+)/")
        set(from_folder "${CMAKE_MATCH_1}")
        if(target MATCHES "^game/([^/]+)/")
          list(FIND GAME_FOLDERS "${from_folder}" from)
          list(FIND GAME_FOLDERS "${CMAKE_MATCH_1}" to)
          if(from GREATER -1 AND to GREATER from)
            string(APPEND failures "${file}:${number}: game/${from_folder} includes ${target}, above it in game/\n")
          endif()
        endif()
      endif()
      if(quote STREQUAL "\"" AND target MATCHES "^([a-z]+)/")
        list(FIND above "${CMAKE_MATCH_1}" found)
        if(found GREATER -1 AND NOT (EXISTS ${ROOT}/tests/${target} AND NOT EXISTS ${ROOT}/${target}))
          string(APPEND failures "${file}:${number}: ${layer} includes ${target}\n")
        endif()
      elseif(quote STREQUAL "<" AND DEFINED FOREIGN_${layer} AND target MATCHES "^(${FOREIGN_${layer}})")
        string(APPEND failures "${file}:${number}: ${layer} includes <${target}>\n")
      elseif(quote STREQUAL "<" AND target STREQUAL "nlohmann/json.hpp" AND file MATCHES "\\.h(pp)?$"
             AND NOT file MATCHES "^(tests|app)/")
        string(APPEND failures "${file}:${number}: a header includes <nlohmann/json.hpp>; <nlohmann/json_fwd.hpp> is enough\n")
      endif()
    endforeach()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

if(failures)
  message("${failures}")
  message(FATAL_ERROR "check_layers: includes that reach above their layer (engine < game < desktop < app; in game/: ${GAME_ORDER})")
endif()
message(STATUS "check_layers: every include stays within its layer or below")
