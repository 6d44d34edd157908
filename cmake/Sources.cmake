# Source selection by folder and file name:
#   src/support, src/connlist, src/scan, src/app: every .cpp; files ending in _win.cpp are
#   built for Windows only, files ending in _posix.cpp for the other platforms only.
#   src/ui: the Win32 window layer, Windows only.
#   src/app/WinMain_win.cpp: the program entry, only in the executable.
file(GLOB SITELARK_LIB_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/support/*/*.cpp
     ${CMAKE_SOURCE_DIR}/src/connlist/*.cpp
     ${CMAKE_SOURCE_DIR}/src/scan/*.cpp
     ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
if(WIN32)
    file(GLOB _ui CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/ui/*.cpp)
    list(APPEND SITELARK_LIB_SOURCES ${_ui})
    list(FILTER SITELARK_LIB_SOURCES EXCLUDE REGEX "_posix\\.cpp$")
else()
    list(FILTER SITELARK_LIB_SOURCES EXCLUDE REGEX "_win\\.cpp$")
endif()
list(FILTER SITELARK_LIB_SOURCES EXCLUDE REGEX "/WinMain_win\\.cpp$")
set(SITELARK_EXE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/WinMain_win.cpp)
