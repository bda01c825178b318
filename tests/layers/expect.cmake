# Runs the layer check on the planted tree beside this file and fails unless it names each planted
# include and link that goes up or sideways, and none that goes down, stays in its folder or lies
# in a comment.
#   cmake -DCHECK=<CheckLayers.cmake> -P expect.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/planted
                        "-DORDER=model widgets table|chat app" -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed the planted tree:\n${out}")
endif()
string(REGEX REPLACE "\n *" " " out "${out}")
set(missing "")
foreach(expected
    "src/table/panel.h includes \"chat/line.h\": chat is beside table"
    "src/widgets/picture.h includes \"app/frame.h\": app is above widgets"
    "src/model/angle.h includes <widgets/picture.h>: widgets is above model"
    "src/model/inner/dots.cpp includes \"../../widgets/picture.h\": widgets is above model"
    "src/model/shape.cpp includes \"./../app/frame.h\": app is above model"
    "src/model/CMakeLists.txt links kestro_app: app is above model"
    "src/table/CMakeLists.txt links kestro_chat: chat is beside table")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  not named: ${expected}")
  endif()
endforeach()
foreach(unexpected "model/card.h" "card.h\"" "wx/string.h" "kestro_model" "kestro_widgets" "kestro_flags"
    "links kestro_chat: chat is beside model" "app/frame.h includes")
  string(FIND "${out}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    string(APPEND missing "\n  named wrongly: ${unexpected}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the layer check on the planted tree:${missing}\nits report: ${out}")
endif()
message(STATUS "the layer check names every planted include and link against the order, and no other")
