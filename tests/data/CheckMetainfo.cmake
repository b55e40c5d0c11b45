# Validates METAINFO with appstreamcli down to its pedantic hints and fails
# on any remark not justified below.
cmake_minimum_required(VERSION 3.25)
#
# cid-contains-uppercase-letter: the ID is the reverse domain name with the
# program's name as it is spelt, and the metainfo file, which software
# centres find by it, is named after it; lowering it would make another
# component.
set(justified cid-contains-uppercase-letter)

execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net ${METAINFO}
  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
message("${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate failed: ${result}")
endif()
# Remarks read "<severity>: <component>:<line>: <tag> <detail>".
string(REGEX MATCHALL "(^|\n)[EWIP]: [^ ]+ [a-z0-9-]+" remarks "${report}")
foreach(remark ${remarks})
  string(REGEX REPLACE ".* " "" tag "${remark}")
  if(NOT tag IN_LIST justified)
    message(SEND_ERROR "unjustified remark: ${tag}")
  endif()
endforeach()
