cmake_minimum_required(VERSION 3.25)

# Fails when PROGRAM loads a DLL as it starts that ALLOWED (a list) does not
# name: the others load on first use (cmake/DelayLoad.cmake), and one listed
# among the start's imports would cost every start again.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
# The import table lists the start's imports alone: the delayed ones live
# in the program's data, where the loader does not look.
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${headers}")
set(unexpected "")
foreach(name IN LISTS names)
  string(REPLACE "DLL Name: " "" dll "${name}")
  string(TOUPPER "${dll}" dll)
  if(NOT dll IN_LIST ALLOWED)
    list(APPEND unexpected ${dll})
  endif()
endforeach()
if(NOT names)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
if(unexpected)
  message(FATAL_ERROR "${PROGRAM} loads these as it starts: ${unexpected}")
endif()
