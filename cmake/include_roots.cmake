# Include roots: every include is written from a layer's folder ("graph/axes.h"), and a target
# finds those headers only through the include roots of what it links. A root is a folder of the
# build tree, include_roots/TARGET, holding links named as the includes name them: "graph" to
# src/graph, or "frontend/platform_options.h" to that one file. It is the target's PUBLIC include
# folder, so linking a target passes its root on and a target sees the headers of exactly the
# layers it links: an include of any other fails to compile.
set(MTF_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# mtf_include_root(TARGET NAME PATH [NAME PATH ...]): TARGET's root, with a link NAME to each PATH.
function(mtf_include_root target)
  set(root ${MTF_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})  # drops links of an earlier configuration (links are not followed)
  set(links ${ARGN})
  list(LENGTH links count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "mtf_include_root(${target}): give pairs of NAME PATH")
  endif()
  set(made)
  while(links)
    list(POP_FRONT links name path)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "mtf_include_root(${target}): no ${path}")
    endif()
    foreach(link ${made})  # a folder made below a link would be made in the linked folder
      string(FIND "${name}" "${link}/" at)
      if(at EQUAL 0)
        message(FATAL_ERROR "mtf_include_root(${target}): ${name} lies inside the link ${link}")
      endif()
    endforeach()
    list(APPEND made ${name})
    get_filename_component(parent ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${path} ${root}/${name} SYMBOLIC)
  endwhile()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
