# One library per top folder of src/: every .cpp below the folder is part of it, so adding a
# source file needs no edit here. A folder with no sources yet still makes a (empty) static
# library, so the link line stays the same as the folders fill up.
#
# The layers, lowest first; a library names the layers it calls in DEPS (they come with what
# they call in turn) and the external libraries it uses:
#   platform < framework < gm < ads < game, world, ants, screens < app
set(COLONY_LAYERS platform framework gm ads game world ants screens)

# Components register themselves from static initialisers that nothing else refers to, so a
# program takes each layer library whole. Every link to a layer library goes through this
# feature (CMake refuses one library linked both whole and plainly).
#
# With COLONY_SHARED_LAYERS the layers are shared libraries instead: each program then carries
# only its own code, which keeps the sanitizer build (about a hundred test programs, each
# holding the whole instrumented game when linked statically) to a small part of the disk.
# A shared library is loaded whole, so the link is a plain one; --no-as-needed keeps a layer
# that a program refers to only through its registrations.
if(COLONY_SHARED_LAYERS)
  add_link_options(LINKER:--no-as-needed)
endif()
function(colony_whole out)
  if(COLONY_SHARED_LAYERS)
    set(${out} ${ARGN} PARENT_SCOPE)
  else()
    set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARGN}>" PARENT_SCOPE)
  endif()
endfunction()

# colony_library(name [GROUP group] [DEPS layer-or-external...])
# Makes the library `name` (static, or shared with COLONY_SHARED_LAYERS) and the interface
# target `colony_<name>`, which is what a program links to get the layer and everything below
# it. Layers of one GROUP call one another: they do not name each other; `colony_<group>` links
# all of them, and `colony_<name>` of each member stands for the whole group.
function(colony_library name)
  cmake_parse_arguments(ARG "" "GROUP" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${placeholder} "// ${name} has no sources yet\n")
    set(sources ${placeholder})
  endif()
  if(COLONY_SHARED_LAYERS)
    # Layers of one group call one another without naming each other, so a member leaves the
    # others' symbols to the program that links the whole group.
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep ${ARG_DEPS})
    if(dep IN_LIST COLONY_LAYERS)
      colony_whole(dep ${dep})
    endif()
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()

  add_library(colony_${name} INTERFACE)
  if(ARG_GROUP)
    if(NOT TARGET colony_${ARG_GROUP})
      add_library(colony_${ARG_GROUP} INTERFACE)
    endif()
    colony_whole(self ${name})
    target_link_libraries(colony_${ARG_GROUP} INTERFACE ${self})
    target_link_libraries(colony_${name} INTERFACE colony_${ARG_GROUP})
  else()
    colony_whole(self ${name})
    target_link_libraries(colony_${name} INTERFACE ${self})
  endif()
endfunction()
