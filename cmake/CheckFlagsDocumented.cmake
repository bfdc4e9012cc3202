# Every flag that `quillfen --help` lists is described in the manual page and
# in the README's table of flags, and neither describes a flag the game has not.
#   cmake -DBINARY=... -DMANPAGE=dist/quillfen.6.in -DREADME=README.md -P CheckFlagsDocumented.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND "${BINARY}" --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z][a-z-]*" flags "${help}")
list(REMOVE_DUPLICATES flags)
if(NOT flags)
  message(FATAL_ERROR "`quillfen --help` lists no flags")
endif()

# roff writes a flag's hyphens as \-.
file(READ "${MANPAGE}" manual)
string(REPLACE "\\-" "-" manual "${manual}")
file(STRINGS "${README}" rows REGEX "^\\| `--" ENCODING UTF-8)
list(JOIN rows "\n" table)

set(problems)
foreach(where manual table)
  foreach(flag ${flags})
    if(NOT "${${where}}" MATCHES "${flag}([^a-z-]|$)")
      list(APPEND problems "${flag} is missing from the ${where} (${MANPAGE} / ${README})")
    endif()
  endforeach()
  string(REGEX MATCHALL "--[a-z][a-z-]*" described "${${where}}")
  list(REMOVE_DUPLICATES described)
  foreach(flag ${described})
    if(NOT flag IN_LIST flags)
      list(APPEND problems "the ${where} describes ${flag}, which `quillfen --help` does not list")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH flags count)
message(STATUS "all ${count} flags are in the manual page and the README")
