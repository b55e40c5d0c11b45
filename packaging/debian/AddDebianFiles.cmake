# Run by cpack on the staged install before it makes the Debian package:
# adds the package's changelog and copyright, compresses the manual page and
# the changelog as Debian's policy asks, and takes the compiler's
# identification out of the stripped program, as Debian's own strip does.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
# file(COPY), as file(INSTALL) would put the staging folder's path under
# the DESTDIR that cpack sets.
set(mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY ${CPACK_TRAYVO_DEBIAN_DIR}/copyright ${CPACK_TRAYVO_DEBIAN_DIR}/changelog DESTINATION ${doc} ${mode})

# gzip -n: no name or time stamp, so the same files make the same package.
foreach(file ${doc}/changelog ${root}/share/man/man1/trayvo.1)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${result}")
  endif()
endforeach()

execute_process(COMMAND ${CPACK_TRAYVO_STRIP} --remove-section=.comment ${root}/bin/trayvo RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "strip ${root}/bin/trayvo failed: ${result}")
endif()
