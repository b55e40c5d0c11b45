# Fails when a source under src, tests, bench or fuzz includes a header
# matching HEADERS outside the paths matching ALLOWED (both regular
# expressions; PLATFORM names them in the message).
file(GLOB_RECURSE files
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
  ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
  ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
set(offenders "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH relative ${ROOT} ${f})
  if(relative MATCHES "${ALLOWED}")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${HEADERS})")
  if(hits)
    list(APPEND offenders "${relative}: ${hits}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "${PLATFORM} headers included outside their folders:\n${text}")
endif()
