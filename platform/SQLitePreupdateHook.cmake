# morvane_check_sqlite_preupdate_hook(): stops the configure step with a message naming the
# library when SQLite::SQLite3 lacks the pre-update hook, a compile-time option of SQLite that the
# trial run needs (a library built without it would fail the link, or a run with a symbol lookup
# error).
#
# The result is kept only for the library it was found with: a failure is never kept, so that
# re-configuring the same build folder once the right library is installed (where the message
# says, or in place of the old one) checks again; and a kept success is checked again when the
# library or its header changes, in path or in content.
include(CheckSymbolExists)
include(CMakePushCheckState)

function(morvane_check_sqlite_preupdate_hook)
  set(checked)
  foreach(file IN ITEMS "${SQLite3_LIBRARY}" "${SQLite3_INCLUDE_DIR}/sqlite3.h")
    set(hash "")
    file(REAL_PATH "${file}" real)
    if(EXISTS "${real}")
      file(SHA256 "${real}" hash)
    endif()
    list(APPEND checked "${real}@${hash}")
  endforeach()
  if(NOT "${checked}" STREQUAL "${MORVANE_SQLITE_PREUPDATE_HOOK_CHECKED}")
    unset(MORVANE_SQLITE_PREUPDATE_HOOK CACHE)
  endif()

  cmake_push_check_state(RESET)
  set(CMAKE_REQUIRED_DEFINITIONS -DSQLITE_ENABLE_PREUPDATE_HOOK)
  set(CMAKE_REQUIRED_LIBRARIES SQLite::SQLite3)
  check_symbol_exists(sqlite3_preupdate_hook sqlite3.h MORVANE_SQLITE_PREUPDATE_HOOK)
  cmake_pop_check_state()
  if(NOT MORVANE_SQLITE_PREUPDATE_HOOK)
    unset(MORVANE_SQLITE_PREUPDATE_HOOK CACHE)
    unset(MORVANE_SQLITE_PREUPDATE_HOOK_CHECKED CACHE)
    message(FATAL_ERROR
      "The SQLite library found (${SQLite3_LIBRARIES}, headers in ${SQLite3_INCLUDE_DIRS}) has no "
      "sqlite3_preupdate_hook: Morvane needs SQLite 3.13 or later built with "
      "SQLITE_ENABLE_PREUPDATE_HOOK (Debian's libsqlite3-dev is). Point SQLite3_LIBRARY and "
      "SQLite3_INCLUDE_DIR at such a build.")
  endif()
  set(MORVANE_SQLITE_PREUPDATE_HOOK_CHECKED "${checked}" CACHE INTERNAL
      "The SQLite library and header the pre-update hook was found in, with their contents' hashes")
endfunction()
