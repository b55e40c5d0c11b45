# Fails unless the AppStream metadata METAINFO lists the same keywords, in the
# same order, as the desktop entry DESKTOP, so software centres and menus
# find the program by the same words.
file(READ ${DESKTOP} desktop)
string(REGEX MATCH "\nKeywords=([^\n]*);\n" line "${desktop}")
string(REPLACE ";" "," entry "${CMAKE_MATCH_1}")

file(READ ${METAINFO} xml)
string(REGEX MATCHALL "<keyword>[^<]*</keyword>" tags "${xml}")
string(REGEX REPLACE "</?keyword>" "" metainfo "${tags}")
string(REPLACE ";" "," metainfo "${metainfo}")

if(NOT entry STREQUAL metainfo OR entry STREQUAL "")
  message(FATAL_ERROR "keywords differ: desktop entry '${entry}', metainfo '${metainfo}'")
endif()
