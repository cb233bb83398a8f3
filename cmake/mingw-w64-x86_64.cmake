# Cross build for 64-bit Windows with the mingw-w64 compiler of Debian
# (g++-mingw-w64-x86-64-posix); the programs come out as statically linked .exe files.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PIC14_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${PIC14_MINGW_PREFIX}-g++-posix ${PIC14_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${PIC14_MINGW_PREFIX}-gcc-posix ${PIC14_MINGW_PREFIX}-gcc)
find_program(CMAKE_RC_COMPILER NAMES ${PIC14_MINGW_PREFIX}-windres)

# Headers and libraries come from the cross sysroot only; programs run here.
set(CMAKE_FIND_ROOT_PATH /usr/${PIC14_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
