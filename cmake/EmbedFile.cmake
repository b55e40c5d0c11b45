# Writes OUTPUT, a C++ source defining the bytes of INPUT as the array NAME
# and their count as NAME_size, so the program carries the file inside it.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
file(WRITE "${OUTPUT}"
  "// Made by the build from ${INPUT}.\n"
  "extern const unsigned char ${NAME}[] = {${bytes}};\n"
  "extern const unsigned long ${NAME}_size = ${size};\n")
