cmake_minimum_required(VERSION 3.20)

# Fails when the files of one source folder depend on one another in a
# circle. A file's header and its source are one unit (Form.h and Form.cpp
# are "Form"): a unit depends on every unit of the folder whose header one
# of its files includes as #include "<PREFIX><unit>.h".
#   DIR     the folder to check
#   PREFIX  how its headers are named in #include lines, e.g. classlib/controls/
#   KNOWN   units of a circle not yet cut, so that no other unit joins one;
#           the check fails as well when one of them has left its circle, so
#           that the list only shrinks
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
set(units "")
foreach(f IN LISTS files)
  get_filename_component(unit ${f} NAME_WLE)
  list(APPEND units ${unit})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${PREFIX}[^\"/]+\\.h\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ".*\"${PREFIX}([^\"/]+)\\.h\".*" "\\1" used "${line}")
    if(NOT used STREQUAL unit)
      list(APPEND deps_${unit} ${used})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES units)

# A shortest circle through Start (empty when there is none), breadth first.
function(find_circle Start OutVar)
  set(queue ${Start})
  set(seen ${Start})
  while(queue)
    list(POP_FRONT queue node)
    foreach(next IN LISTS deps_${node})
      if(next STREQUAL Start)
        set(path ${Start})
        set(at ${node})
        while(NOT at STREQUAL Start)
          list(PREPEND path ${at})
          set(at ${from_${at}})
        endwhile()
        list(PREPEND path ${Start})
        list(JOIN path " -> " text)
        set(${OutVar} "${text}" PARENT_SCOPE)
        return()
      endif()
      if(NOT next IN_LIST seen)
        list(APPEND seen ${next})
        set(from_${next} ${node})
        list(APPEND queue ${next})
      endif()
    endforeach()
  endwhile()
  set(${OutVar} "" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(unit IN LISTS units)
  find_circle(${unit} circle)
  if(circle AND NOT unit IN_LIST KNOWN)
    list(APPEND faults "${unit} lies on a circle: ${circle}")
  elseif(NOT circle AND unit IN_LIST KNOWN)
    list(APPEND faults "${unit} lies on no circle any more: take it off the known list")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Include circles in ${DIR}:\n${text}")
endif()
