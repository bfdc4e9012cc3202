# Our own code builds with every warning as an error.
# GCC 12 reports -Wrestrict inside std::string concatenation at -O3 where there
# is no overlap (GCC bug 105329); that one warning is off for GCC.
# A unity build includes each source into a batch file, so GCC takes a class
# that uses a type file-local to its source for a header's class that would
# break the one-definition rule; there it is off, and the plain builds check it.
function(quillfen_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>)
endfunction()

# quillfen_layer(name folder PUBLIC_DEPS ... PRIVATE_DEPS ... EXCLUDE regex)
# Every .cpp below the folder belongs to the layer's library, except those whose
# path matches EXCLUDE (a folder that is a library of its own). A folder without
# sources yet becomes an interface library, so later layers can still name it.
function(quillfen_layer name folder)
  cmake_parse_arguments(L "" "EXCLUDE" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(L_EXCLUDE AND sources)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
    quillfen_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_DEPS} ${L_PRIVATE_DEPS})
  endif()
endfunction()

# quillfen_mutual(a b): layer a also links layer b, once both have sources.
function(quillfen_mutual a b)
  get_target_property(type_a ${a} TYPE)
  get_target_property(type_b ${b} TYPE)
  if(type_a STREQUAL "STATIC_LIBRARY" AND type_b STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${a} PUBLIC ${b})
  endif()
endfunction()
