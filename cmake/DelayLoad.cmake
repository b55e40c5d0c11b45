# Import libraries whose DLL loads on the first call into it instead of as
# the program starts; mingw-w64's runtime carries the loader they call. Each
# DLL loaded at start costs every start processor time and memory (a tenth of
# a bare window's under Wine for the five below), while these serve only
# what the user does later: the tray commands, the links, screen readers,
# image files and the configuration folder.
#
# trayvo_delayed_import_library(NAME) makes the imported library delayed_NAME
# from cmake/delayload/NAME.def, which lists the DLL's functions the program
# calls: a call to one it does not list fails the link.
function(trayvo_delayed_import_library name)
  set(def ${PROJECT_SOURCE_DIR}/cmake/delayload/${name}.def)
  set(lib ${CMAKE_BINARY_DIR}/delayload/lib${name}_delayed.a)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/delayload)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${lib} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dlltool could not make the delayed import library of ${name}")
  endif()
  add_library(delayed_${name} STATIC IMPORTED GLOBAL)
  set_target_properties(delayed_${name} PROPERTIES IMPORTED_LOCATION ${lib})
endfunction()

if(TRAYVO_PLATFORM STREQUAL "windows")
  foreach(dll ole32 oleacc oleaut32 shell32 winmm)
    trayvo_delayed_import_library(${dll})
  endforeach()
endif()
