# The browser build (emscripten, WebGL2). The libraries the desktop build finds
# as Debian packages are stood in for here:
# - SDL2, Box2D and zlib, built from Debian's sources with emscripten by
#   scripts/web-deps.sh, whose install folders come in as QUILLFEN_WEB_SDL2,
#   QUILLFEN_WEB_BOX2D and QUILLFEN_WEB_ZLIB;
# - nlohmann-json and stb, header-only, from Debian's headers (only those two
#   folders are put on the include path, never the host's /usr/include);
# - libepoxy, by a header that maps the renderer's GL onto WebGL2;
# - threads, by nothing: the browser build runs on one thread.

set(QUILLFEN_WEB_SDL2 "" CACHE PATH "SDL2 built with emscripten (its install prefix)")
set(QUILLFEN_WEB_BOX2D "" CACHE PATH "Box2D built with emscripten (its install prefix)")
set(QUILLFEN_WEB_ZLIB "" CACHE PATH "zlib built with emscripten (its install prefix)")
set(QUILLFEN_WEB_DEBIAN_INCLUDE "/usr/include" CACHE PATH "Where Debian keeps nlohmann/ and stb/")

find_package(SDL2 REQUIRED CONFIG PATHS "${QUILLFEN_WEB_SDL2}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(box2d REQUIRED CONFIG PATHS "${QUILLFEN_WEB_BOX2D}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

if(NOT EXISTS "${QUILLFEN_WEB_ZLIB}/lib/libz.a")
  message(FATAL_ERROR "QUILLFEN_WEB_ZLIB: no libz.a in '${QUILLFEN_WEB_ZLIB}' (scripts/web-deps.sh builds it)")
endif()
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${QUILLFEN_WEB_ZLIB}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${QUILLFEN_WEB_ZLIB}/include")

set(QF_WEB_HEADERS "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${QF_WEB_HEADERS}")
foreach(library nlohmann stb)
  if(NOT EXISTS "${QUILLFEN_WEB_DEBIAN_INCLUDE}/${library}")
    message(FATAL_ERROR "${QUILLFEN_WEB_DEBIAN_INCLUDE}/${library} is missing (apt-get install nlohmann-json3-dev libstb-dev)")
  endif()
  file(CREATE_LINK "${QUILLFEN_WEB_DEBIAN_INCLUDE}/${library}" "${QF_WEB_HEADERS}/${library}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${QF_WEB_HEADERS}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/webgl")

# The code throws (broken assets); emscripten's exceptions are off unless asked for.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# C++20's <coroutine>, which emscripten's libc++ 13 has only as <experimental/coroutine>.
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web/libcxx")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The desktop builds with GCC; clang warns of a few things GCC does not look
# for. They stay warnings here, so that code GCC accepts never stops the
# browser build.
add_compile_options(-Wno-error=unused-private-field -Wno-error=unused-lambda-capture)

# The page's program and the music worker. Called once the layers exist.
function(quillfen_web_targets)
  quillfen_layer(qf_backend_web platform/backend/web PUBLIC_DEPS qf_backend_sdl qf_backend_gl)

  set(web "${CMAKE_CURRENT_SOURCE_DIR}/platform/backend/web")
  set(QUILLFEN_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page's files go")
  set(page "${QUILLFEN_WEB_PAGE}")
  # What the game reads at start: the tuning assets, and the two faces cut down
  # to the letters the game draws (see scripts/web.sh); preloaded into the
  # virtual file system from one data file.
  set(QUILLFEN_WEB_FONTS "" CACHE PATH "The folder of the two DejaVu faces the page carries")
  set(preload
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${QUILLFEN_WEB_FONTS}@/usr/share/fonts/truetype/dejavu")

  add_executable(quillfen_web app/web/WebMain.cpp app/web/WebMusic.cpp)
  set_target_properties(quillfen_web PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}")
  target_link_libraries(quillfen_web PRIVATE qf_app qf_backend_web)
  quillfen_warnings(quillfen_web)
  target_compile_definitions(quillfen_web PRIVATE QUILLFEN_VERSION="${PROJECT_VERSION}")
  target_link_options(quillfen_web PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sUSE_SDL=0 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']"
    # What SDL's emscripten audio calls from its inline JavaScript.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "SHELL:--pre-js ${web}/WebPage.js"
    "SHELL:--js-library ${web}/pixel-ratio.js"
    ${preload})
  set_property(TARGET quillfen_web APPEND PROPERTY LINK_DEPENDS "${web}/WebPage.js" "${web}/pixel-ratio.js" "${web}/index.html" "${web}/sw.js")
  # The page carries the game's licence and, as it carries the two faces and Box2D, theirs.
  add_custom_command(TARGET quillfen_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/index.html" "${page}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/sw.js" "${page}/sw.js"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE"
      "${CMAKE_CURRENT_SOURCE_DIR}/dist/LICENSE.DejaVu" "${CMAKE_CURRENT_SOURCE_DIR}/dist/LICENSE.Box2D" "${page}")

  # The music worker: the composer alone, in a web worker of its own (music.js).
  add_executable(quillfen_web_music app/web/WebMusicWorker.cpp)
  set_target_properties(quillfen_web_music PROPERTIES OUTPUT_NAME music SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}")
  target_link_libraries(quillfen_web_music PRIVATE qf_procedural)
  quillfen_warnings(quillfen_web_music)
  target_link_options(quillfen_web_music PRIVATE
    -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB
    "-sEXPORTED_FUNCTIONS=['_ComposeLongSound']")
  add_dependencies(quillfen_web quillfen_web_music)

  # The page's icons are painted from the game's own art as the build runs: the
  # desktop's icon writer, built to run in node on the real file system.
  add_executable(quillfen_web_icon dist/WriteIcon.cpp)
  set_target_properties(quillfen_web_icon PROPERTIES OUTPUT_NAME write-icon SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
  target_link_libraries(quillfen_web_icon PRIVATE qf_content)
  quillfen_warnings(quillfen_web_icon)
  # Compiled as it loads: this emscripten would fetch() the wasm, which node does not do for files.
  target_link_options(quillfen_web_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1)
  add_dependencies(quillfen_web quillfen_web_icon)

  # The browser build's game as a command line in node, on the real file
  # system, and its core math's fingerprint: scripts/web-test.sh plays the
  # same runs and replays with these as with the desktop's and compares.
  add_executable(quillfen_node app/main.cpp)
  set_target_properties(quillfen_node PROPERTIES OUTPUT_NAME quillfen SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
  target_link_libraries(quillfen_node PRIVATE qf_app)
  quillfen_warnings(quillfen_node)
  target_compile_definitions(quillfen_node PRIVATE QUILLFEN_VERSION="${PROJECT_VERSION}")
  add_executable(quillfen_node_math_fingerprint tests/crossbuild/MathFingerprint.cpp)
  set_target_properties(quillfen_node_math_fingerprint PROPERTIES OUTPUT_NAME math-fingerprint SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
  target_link_libraries(quillfen_node_math_fingerprint PRIVATE qf_platform)
  quillfen_warnings(quillfen_node_math_fingerprint)
  foreach(tool quillfen_node quillfen_node_math_fingerprint)
    target_link_options(${tool} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
      -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sUSE_SDL=0)
  endforeach()
endfunction()
