# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX thread model, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(JXTP_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${JXTP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_C_COMPILER ${JXTP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${JXTP_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${JXTP_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The GCC runtime stays shared (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll,
# copied beside the programs by the build), so that the programs and our DLLs share one C++
# runtime, as they share one copy of each stand-in.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE JXTP_MINGW_STDCXX_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(JXTP_MINGW_RUNTIME_DIR ${JXTP_MINGW_STDCXX_DLL} DIRECTORY)
set(JXTP_MINGW_RUNTIME_DLLS ${JXTP_MINGW_RUNTIME_DIR}/libstdc++-6.dll
    ${JXTP_MINGW_RUNTIME_DIR}/libgcc_s_seh-1.dll
    /usr/${JXTP_MINGW_TRIPLE}/lib/libwinpthread-1.dll)
