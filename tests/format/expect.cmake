# Runs the format check on the planted tree beside this file and fails unless it names each file
# that differs from .clang-format, and not the one whose case table is kept between
# "// clang-format off" and "// clang-format on".
#   cmake -DCHECK=<CheckFormat.cmake> -DCLANG_FORMAT=<clang-format> -P expect.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/planted -DCLANG_FORMAT=${CLANG_FORMAT}
                        -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the format check passed the planted tree:\n${out}")
endif()
set(missing "")
foreach(expected "differs: src/sub/drift.cpp" "differs: tests/drift.h")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  not named: ${expected}")
  endif()
endforeach()
foreach(unexpected "kept.cpp" "kept.h")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    string(APPEND missing "\n  named wrongly: ${unexpected}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the format check on the planted tree:${missing}\nits report: ${out}")
endif()
message(STATUS "the format check names every planted drift, and no other file")
