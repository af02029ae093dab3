# lexvane_add_test(NAME name SOURCES ... LIBS ... [SCREEN file])
# One Qt Test executable per area, run by CTest on the offscreen platform. Test classes
# register themselves with LEXVANE_REGISTER_TEST; the shared main runs them. SCREEN names a
# screen description of the offscreen platform (its size) in place of its 800 x 600 one. The
# words a test adds to the spelling word list go into the build folder, not the user's own list.
# The web engine's library frees one object of its own with the wrong delete at exit, which
# AddressSanitizer would report in every area that shows HTML. Tests may run as root, for whom
# the engine's sandbox cannot start; what a page may reach is the program's own policy, which
# the tests check. On a busy machine (load 50 on 8 cores) an area runs up to about nine times as
# long as on an idle one, so CTest's limit leaves room for that; a test that hangs is caught
# sooner by Qt Test's own limit of 300 s for one test function. A test function that ends its
# process fails alone: the run goes on after it in a new one (tests/common/testregistry.h).
# The sanitizers print the stack of what they find; AddressSanitizer that of an abort too, and
# then aborts, so that a crash still ends the process by a signal.
function(lexvane_add_test)
  cmake_parse_arguments(ARG "" "NAME;SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE lexvane_testmain ${ARG_LIBS})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set(platform offscreen)
  if(ARG_SCREEN)
    set(platform "offscreen:configfile=${ARG_SCREEN}")
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT
      "QT_QPA_PLATFORM=${platform};QTWEBENGINE_DISABLE_SANDBOX=1;LEXVANE_TEST_GO_ON_AFTER_CRASH=1;ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0:handle_abort=1:handle_sigill=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1;ENCHANT_CONFIG_DIR=${CMAKE_BINARY_DIR}/tests/enchant"
    TIMEOUT 1800)
endfunction()

# Adds every sub-folder of the current source folder that has a CMakeLists.txt,
# so that a new area joins the build without editing its parent.
function(lexvane_add_subfolders)
  file(GLOB folders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder} AND EXISTS ${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
