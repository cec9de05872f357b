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

set(failures "")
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
  message(FATAL_ERROR "check_layers: includes that reach above their layer (engine < game < desktop < app)")
endif()
message(STATUS "check_layers: every include stays within its layer or below")
