# The release's papers agree with the game: `quillfen --version`, the newest
# heading of CHANGELOG.md, the metainfo's newest release and the manual page's
# title line all name this version, and the last three its day.
#   cmake -DVERSION=0.1.0 -DDATE=YYYY-MM-DD -DBINARY=... -DCHANGELOG=... -DMETAINFO=... -DMANPAGE=...
#         -P CheckRelease.cmake
cmake_minimum_required(VERSION 3.20)
set(problems)
string(REPLACE "." "\\." version "${VERSION}")

execute_process(COMMAND "${BINARY}" --version OUTPUT_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT said STREQUAL "quillfen ${VERSION}")
  list(APPEND problems "`quillfen --version` says '${said}', not 'quillfen ${VERSION}'")
endif()

file(STRINGS "${CHANGELOG}" headings REGEX "^## " ENCODING UTF-8)
list(GET headings 0 newest)
if(NOT newest MATCHES "^## ${version} — ${DATE}$")
  list(APPEND problems "${CHANGELOG}'s newest release is '${newest}', not '## ${VERSION} — ${DATE}'")
endif()

file(READ "${METAINFO}" metainfo)
string(REGEX MATCH "<release [^>]*>" release "${metainfo}")
if(NOT release MATCHES "version=\"${version}\"" OR NOT release MATCHES "date=\"${DATE}\"")
  list(APPEND problems "${METAINFO}'s newest release is '${release}', not version ${VERSION} of ${DATE}")
endif()

file(STRINGS "${MANPAGE}" title REGEX "^\\.TH ")
if(NOT title MATCHES "\"${DATE}\" \"Quillfen ${version}\"")
  list(APPEND problems "${MANPAGE}'s title line '${title}' does not name version ${VERSION} of ${DATE}")
endif()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "quillfen ${VERSION} of ${DATE} everywhere")
