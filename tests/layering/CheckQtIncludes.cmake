file(GLOB_RECURSE files
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
  ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
  ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  if(f MATCHES "/src/classlib/qt/" OR f MATCHES "/tests/classlib/qt/" OR f MATCHES "/src/app/linux/" OR f MATCHES "/bench/app/BareWindowMain\\.cpp$")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/)")
  if(hits)
    list(APPEND offenders "${f}: ${hits}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Qt headers included outside src/classlib/qt and its tests, src/app/Qt*.cpp and the bare Qt window:\n${text}")
endif()
