# The web game: game.js, game.wasm and game.data (the assets and the interface font), linked
# with emscripten against the libraries of tools/web-deps.sh. The page around it (index.html,
# the host script) is copied beside them. Included from the top CMakeLists.txt.

list(FILTER SALON_APP_SOURCES EXCLUDE REGEX "/app/(Main|DesktopDevices)\\.cpp$")
add_executable(salon_web ${SALON_APP_SOURCES})
set_target_properties(salon_web PROPERTIES OUTPUT_NAME game SUFFIX ".js"
                                           RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_libraries(salon_web PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,salon_game>" SDL2::SDL2)

# The game's files in the browser's file system (game.data): the assets folder as /assets and
# the build's asset products (the cut interface font) as /built. The sprites' SVG files stay out:
# the game draws from the atlases below.
add_dependencies(salon_web salon_font)
file(GLOB_RECURSE SALON_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER SALON_WEB_ASSETS EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/assets/sprites/")
set_property(TARGET salon_web APPEND PROPERTY LINK_DEPENDS ${SALON_WEB_ASSETS}
                                                            ${SALON_BUILT_ASSETS_DIR}/fonts/ui.otf)
set(SALON_WEB_JS_HELPERS ${CMAKE_BINARY_DIR}/js-helpers.json)
file(WRITE ${SALON_WEB_JS_HELPERS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(salon_web PRIVATE
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  # JavaScript helpers SDL2's own scripts call (its audio and timers), as emscripten's SDL2
  # port would add them; read from a file, as their names start with a $.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SALON_WEB_JS_HELPERS}"
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,UTF8ToString,HEAP32,HEAPF32"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/sprites"
  "SHELL:--preload-file ${SALON_BUILT_ASSETS_DIR}@/built")

# The page and its scripts, copied on every build.
file(GLOB SALON_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
add_custom_command(TARGET salon_web POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SALON_WEB_PAGE}
                           ${CMAKE_BINARY_DIR}/site/)

# The sprite atlases, made by the desktop build's packer (it runs on this machine, not in the
# browser), beside the page in site/atlases/<tier>/. The page fetches the one tier that fits the
# device's screen into /built/atlases/<tier>/ before the game starts, so a phone downloads
# neither the SVG files nor the other densities.
set(SALON_WEB_ATLASES ${CMAKE_SOURCE_DIR}/build/assets/atlases
    CACHE PATH "The desktop build's atlases folder (tools/setup.sh salon_atlases makes it)")
set(SALON_WEB_ATLAS_INDEXES)
foreach(tier IN LISTS SALON_ATLAS_TIERS)
  if(NOT EXISTS ${SALON_WEB_ATLASES}/${tier}/index.json)
    message(FATAL_ERROR "no sprite atlas at ${SALON_WEB_ATLASES}/${tier}: build the desktop "
                        "build's atlases first (bash tools/setup.sh salon_atlases; "
                        "tools/web-setup.sh does) or set SALON_WEB_ATLASES")
  endif()
  list(APPEND SALON_WEB_ATLAS_INDEXES ${SALON_WEB_ATLASES}/${tier}/index.json)
endforeach()
set(SALON_WEB_ATLAS_MANIFEST ${CMAKE_BINARY_DIR}/site/atlases/atlases.json)
add_custom_command(
  OUTPUT ${SALON_WEB_ATLAS_MANIFEST}
  COMMAND ${CMAKE_COMMAND} -DFROM=${SALON_WEB_ATLASES} -DTO=${CMAKE_BINARY_DIR}/site/atlases
          "-DTIERS=${SALON_ATLAS_TIERS}" -P ${CMAKE_SOURCE_DIR}/web/CopyAtlases.cmake
  DEPENDS ${SALON_WEB_ATLAS_INDEXES} ${CMAKE_SOURCE_DIR}/web/CopyAtlases.cmake
  COMMENT "Copying the sprite atlases beside the page"
  VERBATIM)
add_custom_target(salon_web_atlases ALL DEPENDS ${SALON_WEB_ATLAS_MANIFEST})
add_dependencies(salon_web salon_web_atlases)
