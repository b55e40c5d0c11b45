# Makes the Debian package of the build whose cpack configuration is CONFIG
# again, into AGAIN, and fails unless it is the same bytes as DEB.
cmake_minimum_required(VERSION 3.25)
# A second apart at least, so a time taken from the clock would differ.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(REMOVE_RECURSE ${AGAIN})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${AGAIN} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(name ${DEB} NAME)
file(SHA256 ${DEB} first)
file(SHA256 ${AGAIN}/${name} second)
message("${first}  ${DEB}\n${second}  ${AGAIN}/${name}")
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the package made again differs")
endif()
