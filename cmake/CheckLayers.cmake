# Checks the includes of every file under src/ and the link lists of every folder's CMakeLists.txt
# against the layer order: a file includes headers of its own folder and of lower layers only, and a
# folder's library links libraries of lower layers only. Fails with the list of the includes and
# links that go up or sideways, and when a folder of src/ is missing from the order. Run by ctest
# (test layer_order):
#   cmake -DSOURCE_DIR=<the folder holding src/> "-DORDER=<layers, lowest first>" -P CheckLayers.cmake
# ORDER is KESTRO_LAYER_ORDER of the top CMakeLists.txt with spaces between the layers.
#
# Every form of include counts: "folder/x.h" and <folder/x.h> name a folder of src/, "../folder/x.h"
# (and any path with . or ..) is taken from the including file's folder, and a quoted name that is
# found beside the including file is that file. In a CMakeLists.txt every kestro_<folder> in the
# arguments of kestro_layer, kestro_library and target_link_libraries is a link to that folder.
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

# Appends to faults when folder target lies above or beside folder own.
macro(kestro_check_step own target what)
  if(NOT "${target}" STREQUAL "${own}" AND DEFINED rank_${target})
    if(rank_${target} GREATER rank_${own})
      string(APPEND faults "\n  ${what}: ${target} is above ${own}")
    elseif(rank_${target} EQUAL rank_${own})
      string(APPEND faults "\n  ${what}: ${target} is beside ${own}")
    endif()
  endif()
endmacro()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.hpp
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.cc ${SOURCE_DIR}/src/*.c)
list(LENGTH files count)
set(include_line "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
foreach(file IN LISTS files)
  string(REGEX REPLACE "/.*" "" own "${file}")
  if(NOT DEFINED rank_${own})
    continue()
  endif()
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "${include_line}")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "${include_line}" spelled "${line}")
    string(REGEX REPLACE "${include_line}" "\\1" spelled "${spelled}")
    string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" header "${spelled}")
    set(path "")
    if(header MATCHES "(^|/)\\.\\.?(/|$)")
      # A path with . or .. is taken from the including file's folder.
      cmake_path(SET path NORMALIZE "${here}/${header}")
    elseif(spelled MATCHES "^\"" AND EXISTS ${SOURCE_DIR}/src/${here}/${header})
      set(path "${here}/${header}")
    elseif(header MATCHES "/")
      cmake_path(SET path NORMALIZE "${header}")
    endif()
    # Headers outside src/ (the toolkit's, the system's) and in no folder are not layers.
    if(path STREQUAL "" OR path MATCHES "^\\.\\./" OR NOT path MATCHES "/")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" target "${path}")
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${target})
      continue()
    endif()
    kestro_check_step(${own} ${target} "src/${file} includes ${spelled}")
  endforeach()
endforeach()

# The link lists of each folder's library.
foreach(folder IN LISTS folders)
  set(list_file ${SOURCE_DIR}/src/${folder}/CMakeLists.txt)
  if(NOT DEFINED rank_${folder} OR NOT EXISTS ${list_file})
    continue()
  endif()
  file(READ ${list_file} text)
  # Comments out; then every call of the three commands, over as many lines as it takes.
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "(kestro_layer|kestro_library|target_link_libraries)[ \t\r\n]*\\([^)]*\\)" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^[a-z_]+[ \t\r\n]*\\(" "" arguments "${call}")
    string(REGEX REPLACE "[^A-Za-z0-9_]+" ";" words "${arguments}")
    foreach(word IN LISTS words)
      if(word MATCHES "^kestro_([a-z]+)$")
        set(target ${CMAKE_MATCH_1})
        kestro_check_step(${folder} ${target} "src/${folder}/CMakeLists.txt links ${word}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes and links against the layer order (lowest first: ${ORDER}):${faults}")
endif()
message(STATUS "${count} files under src/ include, and their folders' libraries link, only their own folder and lower layers")
