# Writes the site's service worker, sw.js, from its template: the list of
# every file in the site folder (but sw.js itself) with the SHA-256 of its
# bytes, and the build's name, a hash of that list. Two builds that differ
# in any byte of any file get caches of different names, and the worker
# takes a file into its cache only when its bytes are those listed.
#   cmake -DSITE=site -DTEMPLATE=web/service_worker.js -P web/offline_site.cmake
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "offline_site.cmake needs -DSITE=<the site folder> and -DTEMPLATE=<service_worker.js>")
endif()
file(GLOB_RECURSE files RELATIVE "${SITE}" "${SITE}/*")
list(SORT files)
set(entries "")
set(listing "")
foreach(file IN LISTS files)
  if(file STREQUAL "sw.js" OR file MATCHES "(^|/)\\.")
    continue()
  endif()
  if(NOT file MATCHES "^[A-Za-z0-9._/-]+$")
    message(FATAL_ERROR "${file}: a file of the site is named by letters, digits and . _ - / alone")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND entries "  ['${file}', '${hash}'],\n")
  string(APPEND listing "${file} ${hash}\n")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING "${build}" 0 16 BUILD)
set(FILES "[\n${entries}]")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
