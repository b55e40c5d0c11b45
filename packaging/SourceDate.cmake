# Read by cpack before it makes a package. The times of the package's files
# are SOURCE_DATE_EPOCH when the caller gives it, else the last commit's, or
# outside a git checkout the changelog's last entry's; so two packages made
# of one source hold the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${CPACK_TRAYVO_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0)
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_TRAYVO_SOURCE_DIR}/packaging/debian/changelog -STimestamp
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
