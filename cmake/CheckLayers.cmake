# Checks the includes of every file under src/ against the layer order: a file includes headers of
# its own folder and of lower layers only. Fails with the list of the includes that go up or
# sideways, and when a folder of src/ is missing from the order. Run by ctest (test layer_order):
#   cmake -DSOURCE_DIR=<the folder holding src/> "-DORDER=<layers, lowest first>" -P CheckLayers.cmake
# ORDER is KESTRO_LAYER_ORDER of the top CMakeLists.txt with spaces between the layers.
if(NOT SOURCE_DIR OR NOT ORDER)
  message(FATAL_ERROR "give SOURCE_DIR and ORDER")
endif()

separate_arguments(layers UNIX_COMMAND "${ORDER}")
set(rank 0)
foreach(layer IN LISTS layers)
  string(REPLACE "|" ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB folders RELATIVE ${SOURCE_DIR}/src LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
set(faults "")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder} AND NOT DEFINED rank_${folder})
    string(APPEND faults "\n  src/${folder} is in no layer")
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.cc ${SOURCE_DIR}/src/*.c)
list(LENGTH files count)
foreach(file IN LISTS files)
  string(REGEX REPLACE "/.*" "" own "${file}")
  if(NOT DEFINED rank_${own})
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX REPLACE "/.*" "" target "${header}")
    # Quoted includes of folders outside src/ (none today) are not layers.
    if(target STREQUAL own OR NOT IS_DIRECTORY ${SOURCE_DIR}/src/${target})
      continue()
    endif()
    if(NOT DEFINED rank_${target})
      continue()
    endif()
    if(rank_${target} GREATER rank_${own})
      string(APPEND faults "\n  src/${file} includes \"${header}\": ${target} is above ${own}")
    elseif(rank_${target} EQUAL rank_${own})
      string(APPEND faults "\n  src/${file} includes \"${header}\": ${target} is beside ${own}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the layer order (lowest first: ${ORDER}):${faults}")
endif()
message(STATUS "${count} files under src/ include only their own folder and lower layers")
