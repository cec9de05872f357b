# The web edition's targets (an emcmake build; scripts/build-web.sh drives it): the renderer, text
# and audio mixing of desktop/ without its window, the app's driver code without its program, and
# the page's shell in web/, linked to vextor.js and vextor.wasm with the assets packed beside them.
vextor_web_library(VEXTOR_WEB_FREETYPE freetype)
vextor_web_library(VEXTOR_WEB_SDL2 SDL2)

# The CJK font packed for the labels: the game's subset when the build made one, else the whole face.
set(VEXTOR_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "font packed into the page")

file(GLOB_RECURSE WEB_DESKTOP_SOURCES CONFIGURE_DEPENDS desktop/gfx/*.cpp desktop/text/*.cpp desktop/ui/*.cpp
     desktop/audio/*.cpp)
# Fonts come packed, not from fontconfig (web/WebFontLocator.cpp answers instead).
list(FILTER WEB_DESKTOP_SOURCES EXCLUDE REGEX ".*/desktop/text/FontLocator\\.cpp$")
# The pointer mapping of the window's input; its SDL events are not used on the page.
list(APPEND WEB_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/desktop/window/SdlInput.cpp)
add_library(desktop STATIC ${WEB_DESKTOP_SOURCES})
target_include_directories(desktop SYSTEM PUBLIC ${VEXTOR_WEB_PREFIX}/include/freetype2 ${VEXTOR_WEB_PREFIX}/include/SDL2
                                                 ${VEXTOR_WEB_PREFIX}/include)
target_link_libraries(desktop PUBLIC game ${VEXTOR_WEB_FREETYPE} ${VEXTOR_WEB_SDL2})
vextor_warnings(desktop)

# The driver, its commands and the store session; the desktop program, its window loop and the bot
# (worker processes) stay out.
file(GLOB APP_WEB_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_WEB_SOURCES EXCLUDE REGEX ".*/app/(main|App|Bot|WindowLoop)\\.cpp$")
add_library(applib STATIC ${APP_WEB_SOURCES})
target_link_libraries(applib PUBLIC desktop)
vextor_warnings(applib)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS web/*.cpp)
add_executable(vextor ${WEB_SOURCES})
target_link_libraries(vextor PRIVATE applib)
vextor_warnings(vextor)
set_target_properties(vextor PROPERTIES SUFFIX ".js")
target_link_options(vextor PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[ccall,FS,UTF8ToString]
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${VEXTOR_WEB_FONT}@/fonts/ui-font")
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS assets/*)
set_property(TARGET vextor APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${VEXTOR_WEB_FONT} ${WEB_ASSET_FILES})
