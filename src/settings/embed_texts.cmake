# cmake -DDUTCH=file -DENGLISH=file -DOUTPUT=file -P embed_texts.cmake
# Writes a C++ source that holds both text files as byte arrays (see builtintexts.h).
function(kestro_embed var file out)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" len)
  math(EXPR size "${len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  set(${out} "const unsigned char ${var}[] = {\n${bytes}0x00};\nconst std::size_t ${var}Size = ${size};\n" PARENT_SCOPE)
endfunction()

kestro_embed(kDutchTexts ${DUTCH} dutch)
kestro_embed(kEnglishTexts ${ENGLISH} english)
file(WRITE ${OUTPUT}.tmp
  "// Generated from texts_nl.txt and texts_en.txt; do not edit.\n"
  "#include \"settings/builtintexts.h\"\n\n"
  "namespace builtintexts {\n"
  "${dutch}\n${english}"
  "}\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
