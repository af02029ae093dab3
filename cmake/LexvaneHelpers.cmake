# lexvane_add_test(NAME name SOURCES ... LIBS ...)
# One Qt Test executable per area, run by CTest on the offscreen platform. Test classes
# register themselves with LEXVANE_REGISTER_TEST; the shared main runs them. The words a
# test adds to the spelling word list go into the build folder, not the user's own list.
function(lexvane_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE lexvane_testmain ${ARG_LIBS})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;ENCHANT_CONFIG_DIR=${CMAKE_BINARY_DIR}/tests/enchant"
    TIMEOUT 600)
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
