# Helpers shared by every folder: one library per subsystem folder, one test
# program per test folder. Sources are globbed so a new unit needs no edit here.

set(CMAKE_AUTOMOC ON)

function(tarvex_library name)
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  # <name>_state.cpp registers the reset of the library's program-wide state
  # from a static initialiser. Nothing calls into it, so a static library would
  # drop it; every program that links the library asks for its symbol instead.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}_state.cpp)
    target_link_options(${name} INTERFACE "LINKER:--undefined=tarvex_${name}_state")
  endif()
endfunction()

# tarvex_test(<name> <libs...>): every *.cpp in the folder becomes one test program.
function(tarvex_test name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE test_support ${ARGN})
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(test_${name} PRIVATE
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TARVEX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
