# Checks that every C and C++ file under src/, tools/, tests/, bench/ and fuzz/ is as clang-format
# leaves it with the tree's .clang-format (case tables stay one row a line between
# "// clang-format off" and "// clang-format on"). Fails with the files that differ and where.
# Run by ctest (test format):
#   cmake -DSOURCE_DIR=<the tree> -DCLANG_FORMAT=<clang-format 14> -P CheckFormat.cmake
# The planted trees of the checks' own tests (tests/*/planted) are their data and are left out.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "give SOURCE_DIR")
endif()
if(NOT CLANG_FORMAT OR NOT EXISTS "${CLANG_FORMAT}")
  message(FATAL_ERROR "clang-format (Debian package clang-format) was not found when the build was configured")
endif()

set(patterns "")
foreach(folder src tools tests bench fuzz)
  foreach(extension c cc cpp h hpp)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${patterns})
list(FILTER files EXCLUDE REGEX "^tests/[^/]+/planted/")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no files to check under ${SOURCE_DIR}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  # The files named first, then the tool's own report (the first lines are enough to find the place).
  string(REGEX MATCHALL "[^\n]*: (warning|error): code should be clang-formatted" lines "${out}")
  set(named "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: (warning|error): .*" "" file "${line}")
    list(APPEND named "${file}")
  endforeach()
  list(REMOVE_DUPLICATES named)
  list(JOIN named "\n  differs: " named)
  string(SUBSTRING "${out}" 0 3000 shown)
  message(FATAL_ERROR "Files that differ from .clang-format (run clang-format -i on them):\n  differs: ${named}\n\n${shown}")
endif()
message(STATUS "${count} files are as .clang-format leaves them")
