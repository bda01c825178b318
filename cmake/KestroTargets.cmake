include(GoogleTest)

# Helpers shared by every folder's CMakeLists.

# Two precompiled headers shared by every library (one each for wxBase and the GUI toolkit): a
# header per library would cost a build about 130 MB of disk and a compile each.
file(WRITE ${CMAKE_BINARY_DIR}/kestro_pch.cpp "")
add_library(kestro_pch_base OBJECT ${CMAKE_BINARY_DIR}/kestro_pch.cpp)
target_link_libraries(kestro_pch_base PRIVATE kestro_flags kestro_wxbase)
target_precompile_headers(kestro_pch_base PRIVATE <wx/string.h>)
add_library(kestro_pch_gui OBJECT ${CMAKE_BINARY_DIR}/kestro_pch.cpp)
target_link_libraries(kestro_pch_gui PRIVATE kestro_flags kestro_wxgui)
target_precompile_headers(kestro_pch_gui PRIVATE <wx/wx.h>)

# The test programs' own three (the toolkit and the test framework, whose headers cost a test file
# about a third of its compile time): the window tests with the GUI toolkit; the other tests with
# wxBase only (a GUI header there would need the GUI libraries at link time), one of them for the
# console tests (wxUSE_GUI=0).
if(KESTRO_TESTS)
  foreach(kind gui base console)
    add_library(kestro_pch_test_${kind} OBJECT ${CMAKE_BINARY_DIR}/kestro_pch.cpp)
    target_link_libraries(kestro_pch_test_${kind} PRIVATE kestro_flags GTest::gtest GTest::gmock)
  endforeach()
  target_link_libraries(kestro_pch_test_gui PRIVATE kestro_wxgui)
  target_precompile_headers(kestro_pch_test_gui PRIVATE <wx/wx.h> <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(kestro_pch_test_base PRIVATE kestro_wxbase)
  target_precompile_headers(kestro_pch_test_base PRIVATE <wx/string.h> <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(kestro_pch_test_console PRIVATE kestro_console)
  target_precompile_headers(kestro_pch_test_console PRIVATE <wx/string.h> <gtest/gtest.h> <gmock/gmock.h>)
endif()

# Unity builds (the files of a target compiled a few at a time as one) for the CI build type: a
# build from scratch costs less than half, an edit to one file costs a batch. Files of one target
# therefore never define the same name in their anonymous namespaces.
if(CMAKE_BUILD_TYPE STREQUAL "CI")
  set(kestro_unity_default ON)
else()
  set(kestro_unity_default OFF)
endif()
option(KESTRO_UNITY_BUILD "Compile the libraries and test programs in batches of files" ${kestro_unity_default})
if(KESTRO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a batch every file is an included one, for which the compiler warns of a class that uses a
  # type of the anonymous namespace (a test fixture's member, for example): harmless in a .cpp.
  target_compile_options(kestro_flags INTERFACE -Wno-subobject-linkage)
endif()

# kestro_library(NAME SOURCES ... [GUI] [DEPS ...])
# A static library of one folder. Without GUI it links wxBase only.
function(kestro_library name)
  cmake_parse_arguments(K "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KESTRO_UNITY_BUILD})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE kestro_flags)
  if(K_GUI)
    target_link_libraries(${name} PUBLIC kestro_wxgui)
    target_precompile_headers(${name} REUSE_FROM kestro_pch_gui)
  else()
    target_link_libraries(${name} PUBLIC kestro_wxbase)
    target_precompile_headers(${name} REUSE_FROM kestro_pch_base)
  endif()
  if(K_DEPS)
    target_link_libraries(${name} PUBLIC ${K_DEPS})
  endif()
endfunction()

# Window tests run through this launcher, which puts each on the display ctest gave it (one of the
# private displays of scripts/test.sh, one test per display at a time).
set(KESTRO_ON_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/on_display.sh)

# kestro_test(NAME SOURCES ... [GUI] [DEPS ...] [LABELS ...])
# A GoogleTest program registered with ctest. GUI tests each take one display (RESOURCE_GROUPS,
# through KESTRO_ON_DISPLAY) and carry the label "gui".
function(kestro_test name)
  cmake_parse_arguments(K "GUI" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${KESTRO_UNITY_BUILD})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE KESTRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE kestro_flags)
  if(K_GUI)
    target_precompile_headers(${name} REUSE_FROM kestro_pch_test_gui)
  elseif("kestro_console" IN_LIST K_DEPS)
    target_precompile_headers(${name} REUSE_FROM kestro_pch_test_console)
  else()
    target_precompile_headers(${name} REUSE_FROM kestro_pch_test_base)
  endif()
  if(K_GUI)
    target_link_libraries(${name} PRIVATE ${K_DEPS} kestro_guitest_main GTest::gtest GTest::gmock kestro_wxgui)
    set(labels gui ${K_LABELS})
  else()
    target_link_libraries(${name} PRIVATE ${K_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set(labels unit ${K_LABELS})
  endif()
  if(K_GUI)
    # ctest starts the program through the launcher: with cmake_minimum_required below 3.29 (policy
    # CMP0158 unset) the emulator is used for tests and their listing without cross-compiling.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${KESTRO_ON_DISPLAY})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" TIMEOUT 300 RESOURCE_GROUPS display:1)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" TIMEOUT 300)
  endif()
endfunction()

# kestro_fuzzer(NAME SOURCES ... DEPS ... CORPUS dir)
# With KESTRO_FUZZ (clang) a libFuzzer program; always also a replay program that runs every saved
# input of CORPUS once, registered as an ordinary test, so found crashes stay fixed.
function(kestro_fuzzer name)
  cmake_parse_arguments(K "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name}_replay ${K_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
  target_link_libraries(${name}_replay PRIVATE kestro_flags ${K_DEPS})
  if(KESTRO_TESTS)
    add_test(NAME fuzz_replay.${name} COMMAND ${name}_replay ${K_CORPUS})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS "unit;fuzz" TIMEOUT 300)
  endif()
  if(KESTRO_FUZZ)
    add_executable(${name} ${K_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE kestro_flags ${K_DEPS})
  endif()
endfunction()

# kestro_benchmark(NAME SOURCES ... DEPS ...)
function(kestro_benchmark name)
  cmake_parse_arguments(K "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  # tests/ for the helpers the benchmarks share with the tests (support/lobbytraffic.h); bench/ first.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench
                                             ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE kestro_flags ${K_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kestro_layer(LAYER [GUI] [DEPS ...])
# The library kestro_<LAYER> of every .cpp in src/<LAYER> (sub-folders included).
function(kestro_layer layer)
  cmake_parse_arguments(K "GUI" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  if(K_GUI)
    kestro_library(kestro_${layer} GUI SOURCES ${sources} DEPS ${K_DEPS})
  else()
    kestro_library(kestro_${layer} SOURCES ${sources} DEPS ${K_DEPS})
  endif()
endfunction()

# kestro_layer_tests(LAYER [DEPS ...])
# tests/<LAYER>/*_test.cpp make the headless program kestro_<LAYER>_tests; *_guitest.cpp make the
# window test program kestro_<LAYER>_guitests, run under the test display.
function(kestro_layer_tests layer)
  cmake_parse_arguments(K "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE unit CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*_test.cpp)
  file(GLOB_RECURSE gui CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*_guitest.cpp)
  if(unit)
    kestro_test(kestro_${layer}_tests SOURCES ${unit} DEPS ${K_DEPS})
  endif()
  if(gui)
    kestro_test(kestro_${layer}_guitests GUI SOURCES ${gui} DEPS ${K_DEPS})
  endif()
endfunction()
