# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads).
# Qt and Expat for Windows are found under MEKARO_WINDOWS_PREFIX (scripts/windows.sh
# builds them into a versioned cache folder) and the MinGW root; host tools run natively.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

if(NOT DEFINED MEKARO_WINDOWS_PREFIX AND DEFINED ENV{MEKARO_WINDOWS_PREFIX})
  set(MEKARO_WINDOWS_PREFIX "$ENV{MEKARO_WINDOWS_PREFIX}")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${MEKARO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages: the target's own (Qt6, EXPAT) under the roots above, and Qt's host tools
# package (Qt6HostInfo and friends) from the host, hence BOTH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The MinGW runtime is linked statically into every binary, so the program needs no
# libgcc or libstdc++ DLLs beside it (winpthread still comes as a DLL with Qt).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
