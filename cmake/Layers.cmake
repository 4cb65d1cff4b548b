# Every layer sees only its own headers and those of the layers it links:
# its include folder in the build tree holds links to its own source folders
# (or single headers) and nothing else, so that an include of a higher
# layer's header fails to compile.
function(mirrabel_layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(entry ${ARGN})
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${entry})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A static library of every .cpp under `folder`, seeing its own headers.
function(mirrabel_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  mirrabel_layer_headers(${name} ${folder})
endfunction()
