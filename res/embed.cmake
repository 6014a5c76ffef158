# Turns the compiled resources into a C++ array the platform reads.
# cmake -DINPUT=<compiled .res> -DOUTPUT=<generated .cpp> -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes to a line.
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}"
"// Generated from the compiled resource script; do not edit.
extern \"C\" const unsigned char win16_module_resources[] = {
    ${bytes}
};
extern \"C\" const unsigned long win16_module_resources_size = ${size};
")
