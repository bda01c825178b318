# Third-party packages (Debian 12).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# wxBase only: model, protocol and the logic of settings.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS base net)
set(KESTRO_WXBASE_INCLUDE_DIRS ${wxWidgets_INCLUDE_DIRS})
set(KESTRO_WXBASE_LIBRARIES ${wxWidgets_LIBRARIES})
set(KESTRO_WXBASE_DEFINITIONS ${wxWidgets_DEFINITIONS})
set(KESTRO_WXBASE_CXX_FLAGS ${wxWidgets_CXX_FLAGS})
unset(wxWidgets_FOUND)
unset(wxWidgets_LIBRARIES)
# The GUI toolkit for windows, without the web view.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS richtext html adv core base net xml)
set(KESTRO_WXGUI_INCLUDE_DIRS ${wxWidgets_INCLUDE_DIRS})
set(KESTRO_WXGUI_LIBRARIES ${wxWidgets_LIBRARIES})
set(KESTRO_WXGUI_DEFINITIONS ${wxWidgets_DEFINITIONS})
unset(wxWidgets_FOUND)
unset(wxWidgets_LIBRARIES)
# The web view and its web engine (about half the shared libraries the program would load): only
# for the web view module, which the program loads with its first web page, and tests that use it.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview core base)
set(KESTRO_WXWEBVIEW_LIBRARIES ${wxWidgets_LIBRARIES})

add_library(kestro_wxbase INTERFACE)
target_include_directories(kestro_wxbase SYSTEM INTERFACE ${KESTRO_WXBASE_INCLUDE_DIRS})
target_compile_definitions(kestro_wxbase INTERFACE ${KESTRO_WXBASE_DEFINITIONS})
# Console executables (headless tests, the local server) that run wx's console event loop.
add_library(kestro_console INTERFACE)
target_compile_definitions(kestro_console INTERFACE wxUSE_GUI=0)
target_link_libraries(kestro_console INTERFACE kestro_wxbase)
target_link_libraries(kestro_wxbase INTERFACE ${KESTRO_WXBASE_LIBRARIES})

add_library(kestro_wxgui INTERFACE)
target_include_directories(kestro_wxgui SYSTEM INTERFACE ${KESTRO_WXGUI_INCLUDE_DIRS})
target_compile_definitions(kestro_wxgui INTERFACE ${KESTRO_WXGUI_DEFINITIONS})
target_link_libraries(kestro_wxgui INTERFACE ${KESTRO_WXGUI_LIBRARIES})

add_library(kestro_wxwebview INTERFACE)
target_link_libraries(kestro_wxwebview INTERFACE kestro_wxgui ${KESTRO_WXWEBVIEW_LIBRARIES})

# The toolkit's own libraries under wxWidgets, for the native code of the widgets (window-manager
# hints wx does not offer safely, pictures kept on the display server) and the chat controls
# (coloured text in entries).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pango)
pkg_check_modules(LIBSECRET QUIET IMPORTED_TARGET libsecret-1)
pkg_check_modules(CANBERRA QUIET IMPORTED_TARGET libcanberra)
pkg_check_modules(SODIUM QUIET IMPORTED_TARGET libsodium)
# The update download (http and https).
pkg_check_modules(CURL QUIET IMPORTED_TARGET libcurl)

if(KESTRO_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KESTRO_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    set(KESTRO_BENCH OFF)
  endif()
endif()
