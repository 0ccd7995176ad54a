# Helpers shared by every folder: one library per subsystem folder, one test
# program per test folder. Sources are globbed so a new unit needs no edit here.

set(CMAKE_AUTOMOC ON)
# moc reads only a target's own headers: it need not wait until the libraries
# the target links are built, so all libraries compile side by side.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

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
  # ImageMagick's headers define macros with plain names (magick_module): a
  # test that includes them compiles alone, not in a unit with other files.
  foreach(_file ${_src})
    file(STRINGS ${_file} _magick REGEX "#include <Magick")
    if(_magick)
      set_source_files_properties(${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE test_support ${ARGN})
  # gtest fixtures in anonymous namespaces are fine in a unity unit (a warning
  # only gcc has).
  target_compile_options(test_${name} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_compile_definitions(test_${name} PRIVATE
    TARVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TARVEX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
