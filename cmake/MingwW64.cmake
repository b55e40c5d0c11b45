# Cross-builds Trayvo for 64-bit Windows with Debian's mingw-w64 (the posix
# threads flavour, which std::thread and std::mutex need). Programs link
# statically, so trayvo.exe and the test programs run without the compiler's
# DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRAYVO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TRAYVO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TRAYVO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TRAYVO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRAYVO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows' own hardening: the program loads at a random address anywhere in
# the 64-bit space, and its data cannot run as code.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase,--high-entropy-va,--nxcompat")
