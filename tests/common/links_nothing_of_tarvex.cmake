cmake_minimum_required(VERSION 3.25)
# Fails when a library shared with Novarel (NAME, default common) depends on a
# Tarvex library: by its link libraries, or by an undefined symbol in
# namespace tarvex.
if(NOT NAME)
  set(NAME common)
endif()
string(REPLACE "|" ";" linked "${LINKED}")
set(tarvex_libraries foundation print shell modes online template_editor image_tool options)
foreach(lib IN LISTS linked)
  if(lib IN_LIST tarvex_libraries)
    message(FATAL_ERROR "${NAME} links ${lib}")
  endif()
endforeach()

execute_process(COMMAND "${NM}" -C --undefined-only "${ARCHIVE}"
                OUTPUT_VARIABLE undefined RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR undefined STREQUAL "")
  message(FATAL_ERROR "cannot list the undefined symbols of ${ARCHIVE}")
endif()
string(REGEX MATCHALL "[^\n]*tarvex::[^\n]*" needed "${undefined}")
if(needed)
  list(JOIN needed "\n" lines)
  message(FATAL_ERROR "${NAME} needs symbols of Tarvex:\n${lines}")
endif()
message(STATUS "${NAME}: ${linked}; no Tarvex symbol needed")
