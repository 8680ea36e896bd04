# The browser build's libraries, built by scripts/web.sh from Debian's source packages into GAME_WEB_PREFIX,
# under the target names the desktop build gets from its packages.
set(GAME_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the WebAssembly libraries")
if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "No WebAssembly libraries in '${GAME_WEB_PREFIX}': build with ./play --web")
endif()

function(game_web_library target file)
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION "${GAME_WEB_PREFIX}/lib/${file}"
        INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include;${GAME_WEB_PREFIX}/include/SDL2"
        INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

game_web_library(SDL2::SDL2 libSDL2.a)
game_web_library(game_web_freetype libfreetype.a)
game_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 game_web_freetype)
game_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
game_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
game_web_library(OpenSSL::Crypto libcrypto.a)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include")
set(RECAST_INCLUDE_DIR "${GAME_WEB_PREFIX}/include")
set(RECAST_LIBRARY "${GAME_WEB_PREFIX}/lib/libRecast.a")
set(DETOUR_LIBRARY "${GAME_WEB_PREFIX}/lib/libDetour.a")
