# Writes OUTPUT, a C++ source defining NAME as the bytes of each file of
# INPUTS in turn, so the program carries the files inside it.
set(arrays "")
set(names "")
set(index 0)
foreach(input ${INPUTS})
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "// ${input}\nconst unsigned char File${index}[] = {${bytes}};\n")
  string(APPEND names "File${index}, ")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}"
  "// Made by the build.\n"
  "#include <span>\n"
  "namespace {\n"
  "${arrays}"
  "const std::span<const unsigned char> Files[] = {${names}};\n"
  "}\n"
  "extern const std::span<const std::span<const unsigned char>> ${NAME} = Files;\n")
