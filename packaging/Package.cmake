# Installing and packaging. The layout is Debian's for games: the program in games/, its data in
# share/games/zorbul-arena/, so a prefix of ~/.local keeps the data out of the save's folder
# (~/.local/share/zorbul-arena). The program finds its data from its own folder, so the prefix
# may move.
include(GNUInstallDirs)
set(ZA_GAMES_BINDIR games)
set(ZA_GAMES_DATADIR ${CMAKE_INSTALL_DATADIR}/games/zorbul-arena)
set(ZA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/zorbul-arena)
set(ZA_APP_ID games.zorbul.arena)

install(TARGETS zorbul-arena RUNTIME DESTINATION ${ZA_GAMES_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ZA_GAMES_DATADIR})
foreach(size 16 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/${size}x${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME zorbul-arena.png)
endforeach()

# The desktop entry names the program by its installed path unless the prefix is one whose
# games/ folder is on everyone's PATH; it is written at install time, when the prefix is known.
install(CODE "
    set(ZA_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ZA_GAMES_BINDIR}/zorbul-arena\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(ZA_EXEC zorbul-arena)
    endif()
    set(PROJECT_VERSION ${PROJECT_VERSION})
    configure_file(${CMAKE_SOURCE_DIR}/packaging/zorbul-arena.desktop.in
        ${CMAKE_BINARY_DIR}/zorbul-arena.desktop @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/zorbul-arena.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The changelog's newest entry must be this version: the package's history and its version
# cannot drift apart.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^zorbul-arena \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: its newest entry is not version ${PROJECT_VERSION}")
endif()

# Documents: the licence as the package's copyright file, the changelog and the manual page
# (written from --help by help2man), compressed as Debian wants them (gzip -9n: no timestamp).
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
set(package_docs ${CMAKE_BINARY_DIR}/changelog.gz)
if(HELP2MAN)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/zorbul-arena.6.gz
        COMMAND ${HELP2MAN} --no-info --section=6 --source=zorbul-arena
            "--name=3D arena brawler: camera-headed defenders against Zorbul attackers"
            --include=${CMAKE_SOURCE_DIR}/packaging/manpage.h2m
            --output=${CMAKE_BINARY_DIR}/zorbul-arena.6 $<TARGET_FILE:zorbul-arena>
        COMMAND ${GZIP} -9nf ${CMAKE_BINARY_DIR}/zorbul-arena.6
        DEPENDS zorbul-arena ${CMAKE_SOURCE_DIR}/packaging/manpage.h2m VERBATIM)
    list(APPEND package_docs ${CMAKE_BINARY_DIR}/zorbul-arena.6.gz)
    install(FILES ${CMAKE_BINARY_DIR}/zorbul-arena.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(WARNING "help2man not found: the manual page is not built (scripts/setup installs it)")
endif()
add_custom_target(package-docs ALL DEPENDS ${package_docs})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${ZA_DOCDIR} RENAME copyright)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${ZA_DOCDIR})

# --- the Debian package: `cpack -G DEB` in the build folder ---------------------------------
set(CPACK_PACKAGE_NAME zorbul-arena)
set(CPACK_PACKAGE_VENDOR "Zorbul Games")
set(CPACK_PACKAGE_CONTACT "Zorbul Games <developers@zorbul.games>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D arena brawler: camera-headed defenders against Zorbuls")
set(CPACK_PACKAGE_DESCRIPTION [=[Zorbul Arena is a single-player arena brawler. Camera-headed defenders hold
out against porcelain Zorbul attackers: there are no hit points, and one
landed strike knocks out every opponent in reach. Defenders win by surviving
the clock or seeing every attacker fall; attackers win by knocking out every
defender in time.

Five maps of 25 levels each, seven fighters, caps, glasses and gloves to buy
with the coins a win pays, a prize wheel and a daily reward. It plays with a
mouse, the keyboard or a gamepad, and keeps the player's progress in a save
that survives crashes.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY zorbul-arena)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zorbul.games/arena")
# The packaged program is stripped; its debug symbols stay in a file of their own beside the
# build's program, zorbul-arena.debug, which gdb matches to it by build id.
set(CPACK_STRIP_FILES ON)
find_program(OBJCOPY objcopy)
if(OBJCOPY)
    add_custom_command(TARGET zorbul-arena POST_BUILD
        COMMAND ${OBJCOPY} --only-keep-debug $<TARGET_FILE:zorbul-arena>
            $<TARGET_FILE:zorbul-arena>.debug VERBATIM)
endif()
# The shared libraries' packages come from dpkg-shlibdeps. GL and EGL are opened at run time
# (through libepoxy), so dpkg-shlibdeps cannot see them; the fonts are read from the system's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
