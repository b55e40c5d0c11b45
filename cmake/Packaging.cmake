# What an install puts where, and the package `cpack` makes of it in the build
# folder: trayvo_<version>_<arch>.deb on Linux, trayvo-<version>-win64.zip on
# Windows. Both take the project's version.

# The packages take the program as built: building every test and benchmark
# of the folder first, as an install otherwise does, would take minutes.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME trayvo)
set(CPACK_PACKAGE_VENDOR "the Trayvo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "open and close the CD drive's tray")
# Lines as Debian shows them, under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Trayvo is a tiny desktop utility that opens and closes the tray of the CD"
  "drive. Its window is a narrow strip with three bevelled buttons: one ejects"
  "the tray, one pulls it back in, and one opens an About box with a small"
  "credits animation. It remembers where its window was left."
  ""
  "Command-line options eject, close, toggle or report the tray without a"
  "window, for key bindings and scripts.")
# The home page as the About box links it.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/ProgramInfo.h home_page_line REGEX "HomePage = \"")
string(REGEX REPLACE ".*HomePage = \"([^\"]+)\".*" "\\1" TRAYVO_HOME_PAGE "${home_page_line}")
set(CPACK_TRAYVO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/SourceDate.cmake)

if(TRAYVO_PLATFORM STREQUAL "windows")
  # The archive unpacks into a folder of its own: the program and a short text
  # on its use. The program keeps its settings beside itself there.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS trayvo RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME trayvo-${PROJECT_VERSION}-win64)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS trayvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/trayvo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/org.example.Trayvo.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/trayvo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_DIR}/trayvo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME trayvo.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/trayvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A program that runs from where an install or the package put it keeps each
# user's settings in that user's configuration folder.
target_compile_definitions(trayvo_app PRIVATE
  TRAYVO_INSTALL_BINDIR="${CMAKE_INSTALL_FULL_BINDIR}"
  TRAYVO_PACKAGE_BINDIR="${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trayvo developers <trayvo@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TRAYVO_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the program itself (dpkg-shlibdeps); Qt's X
# platform plugin is loaded at run time, where that cannot see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The faces the windows ask for; without them the text takes other sizes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-ipafont")
# Debian's own files (changelog, copyright, compressed manual page) go into
# the package only, not into a plain install.
set(CPACK_TRAYVO_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_TRAYVO_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/AddDebianFiles.cmake)
include(CPack)
