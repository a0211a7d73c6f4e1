# One library per top folder of src/: every .cpp below the folder is part of it, so adding a
# source file needs no edit here. A folder with no sources yet still makes a (empty) static
# library, so the link line stays the same as the folders fill up.
function(colony_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # Game libraries call one another; the executable links them all as whole archives, so each
  # one here only needs the headers and the platform's external libraries.
  if(NOT name STREQUAL "platform")
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:platform,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PUBLIC $<TARGET_PROPERTY:platform,INTERFACE_COMPILE_DEFINITIONS>)
  endif()
endfunction()
