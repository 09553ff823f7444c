# The web game: game.js, game.wasm and game.data (the assets and the interface font), linked
# with emscripten against the libraries of tools/web-deps.sh. The page around it (index.html,
# the host script) is copied beside them. Included from the top CMakeLists.txt.

list(FILTER SALON_APP_SOURCES EXCLUDE REGEX "/app/(Main|Desktop[A-Za-z]*)\\.cpp$")
add_executable(salon_web ${SALON_APP_SOURCES})
set_target_properties(salon_web PROPERTIES OUTPUT_NAME game SUFFIX ".js"
                                           RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_libraries(salon_web PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,salon_game>")

# The game's files in the browser's file system: the assets folder and the interface font at
# the path the game opens it from on the desktop.
set(SALON_WEB_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(SALON_WEB_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
target_link_options(salon_web PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,UTF8ToString"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SALON_WEB_FONT}@${SALON_WEB_FONT}"
  "SHELL:--preload-file ${SALON_WEB_FALLBACK_FONT}@${SALON_WEB_FALLBACK_FONT}")

# The page and its scripts, copied on every build.
file(GLOB SALON_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
add_custom_command(TARGET salon_web POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SALON_WEB_PAGE}
                           ${CMAKE_BINARY_DIR}/site/)
