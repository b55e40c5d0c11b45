# Installs the build into PREFIX and fails unless every file a desktop needs
# is where it looks for it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file
    bin/trayvo
    share/applications/trayvo.desktop
    share/metainfo/org.example.Trayvo.metainfo.xml
    share/man/man1/trayvo.1
    share/icons/hicolor/16x16/apps/trayvo.png
    share/icons/hicolor/20x20/apps/trayvo.png
    share/icons/hicolor/24x24/apps/trayvo.png
    share/icons/hicolor/32x32/apps/trayvo.png
    share/icons/hicolor/40x40/apps/trayvo.png
    share/icons/hicolor/48x48/apps/trayvo.png
    share/icons/hicolor/64x64/apps/trayvo.png
    share/icons/hicolor/256x256/apps/trayvo.png
    share/icons/hicolor/scalable/apps/trayvo.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "cmake --install left out ${file}")
  endif()
endforeach()
