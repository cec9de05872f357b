# The libraries of the web edition. Bullet, SQLite, FreeType and SDL2 come built for WebAssembly
# from the prefix scripts/web-deps.sh prints (VEXTOR_WEB_PREFIX: include/, lib/*.a); the header-only
# ones (GLM, nlohmann-json, stb) from their Debian packages, through a folder of links to just those
# headers, since the system's include folder would bring the host's C library in.
if(NOT VEXTOR_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DVEXTOR_WEB_PREFIX=<prefix of scripts/web-deps.sh>")
endif()

function(vextor_web_library var name)
  find_library(${var} NAMES ${name} PATHS ${VEXTOR_WEB_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "lib${name}.a is not in ${VEXTOR_WEB_PREFIX}/lib: run scripts/web-deps.sh")
  endif()
endfunction()

vextor_web_library(VEXTOR_WEB_SQLITE sqlite3)
vextor_web_library(VEXTOR_WEB_BULLET_DYNAMICS BulletDynamics)
vextor_web_library(VEXTOR_WEB_BULLET_COLLISION BulletCollision)
vextor_web_library(VEXTOR_WEB_LINEAR_MATH LinearMath)

add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SQLITE PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VEXTOR_WEB_PREFIX}/include
                                                   INTERFACE_LINK_LIBRARIES ${VEXTOR_WEB_SQLITE})
set(BULLET_INCLUDE_DIRS ${VEXTOR_WEB_PREFIX}/include/bullet)
set(BULLET_LINK_LIBRARIES ${VEXTOR_WEB_BULLET_DYNAMICS} ${VEXTOR_WEB_BULLET_COLLISION} ${VEXTOR_WEB_LINEAR_MATH})

set(VEXTOR_DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${VEXTOR_DEBIAN_HEADERS})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${VEXTOR_DEBIAN_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VEXTOR_DEBIAN_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VEXTOR_DEBIAN_HEADERS})

# Emscripten 3.1.6's C++ library has coroutines only under std::experimental; web/compat/coroutine
# names them where the code looks for them, and clang 14 warns that it takes them from there.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The driver and the JSON reader refuse bad input by throwing; the browser's own exceptions are
# the cheap way to have them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
