# Installs the game the way a Linux desktop game installs, and packs it as a
# Debian package (cpack -G DEB):
#   bin/quillfen
#   share/quillfen/assets/                    the tuning assets
#   share/applications/<id>.desktop           the application-menu entry
#   share/metainfo/<id>.metainfo.xml          what software centres show
#   share/icons/hicolor/<n>x<n>/apps/<id>.png painted from the game's sprites
#   share/man/man6/quillfen.6.gz
#   share/doc/quillfen/                       LICENSE, CHANGELOG.md
# The installed binary finds its assets beside itself (content/AssetLocator.cpp);
# the two DejaVu faces it draws its text with are the system's
# (fonts-dejavu-core), so nothing here ships a font.
include(GNUInstallDirs)

# The desktop's name for the game: the .desktop entry, the icons and the
# metainfo are named after it.
set(QUILLFEN_APP_ID "io.github.quillfen.Quillfen")
set(QUILLFEN_HOMEPAGE "https://github.com/quillfen/quillfen")
set(QUILLFEN_SCREENSHOTS "https://raw.githubusercontent.com/quillfen/quillfen/v${PROJECT_VERSION}/dist/screenshots")
# The day this version was released: CHANGELOG.md's heading for it says the same.
set(QUILLFEN_RELEASE_DATE "2027-01-02")
set(QUILLFEN_MAINTAINER "The Quillfen developers <quillfen@users.noreply.github.com>"
  CACHE STRING "Who the Debian package names as its maintainer")
set(QUILLFEN_ICON_SIZES 16 32 48 64 128 256 512)

set(dist "${CMAKE_CURRENT_SOURCE_DIR}/dist")
set(made "${CMAKE_BINARY_DIR}/dist")

# Where the installed binary looks for its assets, from its own folder.
file(RELATIVE_PATH assets_from_binary "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/quillfen/assets")
set_property(SOURCE content/AssetLocator.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS QUILLFEN_INSTALLED_ASSET_DIR="${assets_from_binary}")

# --- Icons: painted from the game's own sprites at build time ----------------
add_executable(quillfen_write_icon dist/WriteIcon.cpp)
target_link_libraries(quillfen_write_icon PRIVATE qf_procedural)
quillfen_warnings(quillfen_write_icon)
set(icons)
foreach(size ${QUILLFEN_ICON_SIZES})
  set(folder "${made}/icons/hicolor/${size}x${size}/apps")
  add_custom_command(OUTPUT "${folder}/${QUILLFEN_APP_ID}.png"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND quillfen_write_icon "${folder}/${QUILLFEN_APP_ID}.png" ${size}
    DEPENDS quillfen_write_icon
    COMMENT "Painting the ${size} px icon" VERBATIM)
  list(APPEND icons "${folder}/${QUILLFEN_APP_ID}.png")
endforeach()

# --- The desktop entry, the metainfo and the manual page ----------------------
configure_file("${dist}/quillfen.metainfo.xml.in" "${made}/${QUILLFEN_APP_ID}.metainfo.xml" @ONLY)
configure_file("${dist}/quillfen.6.in" "${made}/quillfen.6" @ONLY)
add_custom_command(OUTPUT "${made}/quillfen.6.gz"
  COMMAND gzip -9 -n -k -f "${made}/quillfen.6"
  DEPENDS "${made}/quillfen.6"
  COMMENT "Compressing the manual page" VERBATIM)


install(TARGETS quillfen RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY assets/ DESTINATION "${CMAKE_INSTALL_DATADIR}/quillfen/assets"
  FILES_MATCHING PATTERN "*.json")
# The menu entry names the binary by its full path as installed (a prefix given
# to `cmake --install --prefix` counts): a desktop session's PATH may well lack
# the install's bin folder (~/.local/bin, /usr/games).
install(CODE "
  set(QUILLFEN_APP_ID \"${QUILLFEN_APP_ID}\")
  set(QUILLFEN_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quillfen\")
  configure_file(\"${dist}/quillfen.desktop.in\" \"${made}/installed/${QUILLFEN_APP_ID}.desktop\" @ONLY)")
install(FILES "${made}/installed/${QUILLFEN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${made}/${QUILLFEN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${made}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${made}/quillfen.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES LICENSE CHANGELOG.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# Box2D built from source (cmake/Box2d.cmake) is linked into the game, so its notice goes along.
if(QUILLFEN_BOX2D_BUILT_IN)
  install(FILES dist/LICENSE.Box2D DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

# --- The Debian package ---------------------------------------------------------
# Debian's layout differs a little from the plain install (see the script):
# cpack runs it on the staged package before it packs the .deb.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
include(ReleaseDay)
quillfen_rfc2822_day(QUILLFEN_RELEASE_DATE_RFC2822 "${QUILLFEN_RELEASE_DATE}")
configure_file("${dist}/debian/copyright.in" "${made}/debian/copyright" @ONLY)
configure_file("${dist}/debian/changelog.in" "${made}/debian/changelog.Debian" @ONLY)
configure_file(CHANGELOG.md "${made}/debian/changelog" COPYONLY)
foreach(changelog changelog.Debian changelog)
  add_custom_command(OUTPUT "${made}/debian/${changelog}.gz"
    COMMAND gzip -9 -n -k -f "${made}/debian/${changelog}"
    DEPENDS "${made}/debian/${changelog}"
    COMMENT "Compressing debian/${changelog}" VERBATIM)
endforeach()
configure_file("${dist}/debian/DebianLayout.cmake.in" "${made}/debian/DebianLayout.cmake" @ONLY)

add_custom_target(quillfen_desktop_files ALL
  DEPENDS ${icons} "${made}/quillfen.6.gz" "${made}/debian/changelog.Debian.gz" "${made}/debian/changelog.gz")

set(CPACK_PACKAGE_NAME quillfen)
set(CPACK_PACKAGE_VENDOR "The Quillfen developers")
set(CPACK_PACKAGE_CONTACT "${QUILLFEN_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUILLFEN_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twin-stick arena shooter against saw-blade grunts")
set(CPACK_PACKAGE_DESCRIPTION [[
Fly a neon craft in a dark arena while spinning saw blades in six colours
close in from every side: the left stick moves the craft, the right stick
aims it and fires every gun. Shoot the spikes off each grunt before its saw
takes damage, win guns from white grunts, bullet time from blue ones and a
spike shield from the spikes you break, and keep the ten best results.
Keyboard and mouse, gamepads and touch screens all play.]])
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS "${made}/debian/DebianLayout.cmake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links (dpkg-shlibdeps), and the font it reads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# --- Checks that the release's papers agree with the game ---------------------
if(QUILLFEN_TESTS)
  add_test(NAME Release.VersionAndDateAgree
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DDATE=${QUILLFEN_RELEASE_DATE}
      -DBINARY=$<TARGET_FILE:quillfen> -DCHANGELOG=${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
      -DMETAINFO=${made}/${QUILLFEN_APP_ID}.metainfo.xml -DMANPAGE=${made}/quillfen.6
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckRelease.cmake)
  add_test(NAME Release.ManPageAndReadmeNameEveryFlag
    COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:quillfen> -DMANPAGE=${dist}/quillfen.6.in
      -DREADME=${CMAKE_CURRENT_SOURCE_DIR}/README.md
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckFlagsDocumented.cmake)
endif()
