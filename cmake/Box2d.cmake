# Box2D: the one scripts/box2d.sh built from Debian's source without its step
# timer and with the game's own trigonometry when it is there (QUILLFEN_BOX2D),
# the system's libbox2d otherwise. The system's reads the clock around every
# island of every step for a profile nobody reads, and takes its sines from the
# C library: its physics can differ from the browser build's in the last bits,
# so replays recorded with it need not play the same in a browser.

if(DEFINED ENV{QUILLFEN_CACHE} AND NOT "$ENV{QUILLFEN_CACHE}" STREQUAL "")
  set(_quillfen_cache "$ENV{QUILLFEN_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_quillfen_cache "$ENV{XDG_CACHE_HOME}/quillfen")
else()
  set(_quillfen_cache "$ENV{HOME}/.cache/quillfen")
endif()
set(QUILLFEN_BOX2D "${_quillfen_cache}/box2d" CACHE PATH
  "Box2D built without its step timer by scripts/box2d.sh (its install folder)")

# Chosen again at every configure, from what is on disk now.
unset(box2d_DIR CACHE)
if(EXISTS "${QUILLFEN_BOX2D}/lib/cmake/box2d/box2dConfig.cmake")
  find_package(box2d 2.4 REQUIRED CONFIG PATHS "${QUILLFEN_BOX2D}" NO_DEFAULT_PATH)
  if(EXISTS "${QUILLFEN_BOX2D}/include/box2d/b2_core_math.h")
    message(STATUS "Box2D: built without its step timer, with the game's trigonometry, from ${QUILLFEN_BOX2D}")
  else()
    # Made before Box2D took the game's trigonometry: the regression replays will not play.
    message(WARNING "Box2D in ${QUILLFEN_BOX2D} was built by an older scripts/box2d.sh, with the C "
      "library's sines; run bash scripts/box2d.sh again for the game's own")
  endif()
  set(QUILLFEN_BOX2D_BUILT_IN ON)
else()
  find_package(box2d REQUIRED)
  message(WARNING "Box2D: the system's, with its step timer and the C library's sines: its physics may "
    "differ from the browser build's (scripts/box2d.sh builds the game's own)")
  set(QUILLFEN_BOX2D_BUILT_IN OFF)
endif()
