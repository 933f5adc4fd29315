# One static library per source folder. Sources are collected from the folders so that
# adding a class means adding its .h/.cpp pair, nothing else.
function(tarvo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.h
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/src/app/")
  set(has_cpp FALSE)
  foreach(s IN LISTS sources)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One Qt Test executable per folder of tests/: every *.cpp there registers its test classes
# with TARVO_TEST_CLASS and the shared main runs them all.
function(tarvo_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/tests/${folder})
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  if(NOT found)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${found} ${CMAKE_SOURCE_DIR}/tests/common/TestMain.cpp)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common ${dir})
  # The shared test main creates a QApplication, whatever the folder tests.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} Qt5::Test Qt5::Widgets)
  tarvo_add_resources(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${folder} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_tests_properties(${folder} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()

# The compiled-in resources (icons, built-in lists, test limits). Added to each executable
# directly: resources inside static libraries would need explicit initialisation.
# Every resources/*.qrc is included, so each subsystem keeps its own resource file.
function(tarvo_add_resources target)
  file(GLOB qrc_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.qrc)
  target_sources(${target} PRIVATE ${qrc_files})
endfunction()
