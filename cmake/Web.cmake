# The browser build (scripts/web): the libraries come from ZA_WEB_PREFIX, built there from
# Debian's source packages; emscripten's own OpenAL and GLES3 stand in for openal-soft and
# libepoxy. The targets get the names the desktop's find modules give, so the rest of the
# build is the same.
set(ZA_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries for the browser")
if(NOT ZA_WEB_PREFIX)
    message(FATAL_ERROR "the browser build needs ZA_WEB_PREFIX (run scripts/web)")
endif()

function(za_web_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(files)
    foreach(lib ${ARG_LIBS})
        set(file ${ZA_WEB_PREFIX}/lib/lib${lib}.a)
        if(NOT EXISTS ${file})
            message(FATAL_ERROR "${file} is missing: run scripts/web")
        endif()
        list(APPEND files ${file})
    endforeach()
    set(dirs)
    foreach(dir ${ARG_INCLUDES})
        list(APPEND dirs ${ZA_WEB_PREFIX}/include/${dir})
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
        INTERFACE_INCLUDE_DIRECTORIES "${dirs}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

# SDL2's own folder first: emscripten's sysroot has SDL 1 headers under the same names.
za_web_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
za_web_library(PkgConfig::EPOXY)
# The browser has no fontconfig: the game's own fonts are all there is.
za_web_library(PkgConfig::FONTCONFIG)
za_web_library(PkgConfig::BULLET LIBS BulletSoftBody BulletDynamics BulletCollision LinearMath
    INCLUDES bullet)
za_web_library(PkgConfig::SNDFILE LIBS sndfile vorbisenc vorbis FLAC opus ogg INCLUDES .)
za_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES .)
za_web_library(Freetype::Freetype LIBS freetype INCLUDES freetype2)
za_web_library(OpenAL::OpenAL)
za_web_library(spdlog::spdlog INCLUDES .
    DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
za_web_library(nlohmann_json::nlohmann_json INCLUDES .)
za_web_library(CLI11::CLI11 INCLUDES .)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(RECAST_LIB ${ZA_WEB_PREFIX}/lib/libRecast.a)
set(DETOUR_LIB ${ZA_WEB_PREFIX}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${ZA_WEB_PREFIX}/lib/libDetourCrowd.a)
set(RECAST_INCLUDE ${ZA_WEB_PREFIX}/include/recastnavigation)
set(STB_INCLUDE ${ZA_WEB_PREFIX}/include/stb)
include_directories(SYSTEM ${ZA_WEB_PREFIX}/include/SDL2 ${ZA_WEB_PREFIX}/include)

# Exceptions stay on (a bad option still gives the usage line); the C++ library's coroutines
# are the TS's.
add_compile_options(-fexceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The site: index.html (our own page), index.js, index.wasm and index.data (the assets and
# the fonts, at /assets in the program's file system).
function(za_web_site target)
    set(site ${CMAKE_BINARY_DIR}/site)
    file(MAKE_DIRECTORY ${site})
    set(fonts /usr/share/fonts/truetype/dejavu)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
        RUNTIME_OUTPUT_DIRECTORY ${site})
    target_link_options(${target} PRIVATE
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
        -sENVIRONMENT=web,node -sMINIFY_HTML=0 -lidbfs.js -lopenal
        "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"IDBFS\"]"
        "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/data@/assets/data"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sounds@/assets/sounds"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/portraits@/assets/portraits"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/icons/64x64.png@/assets/icons/64x64.png"
        "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
        "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${CMAKE_SOURCE_DIR}/web/shell.html)
endfunction()
