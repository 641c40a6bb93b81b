# The configure check for SQLite's pre-update hook, run as the user meets it: a build folder first
# configured with a library that lacks the hook is configured again once the right library is
# there, named by SQLite3_LIBRARY as the check's message advises or installed in place of the old
# one, and succeeds; a library that loses the hook is found out on the next configure.
#   cmake -DSOURCE=<sources> -DWORK=<scratch folder> -DREAL_LIBRARY=<libsqlite3.so>
#         -DINCLUDE_DIR=<folder of sqlite3.h> -DCC=<C compiler> -P PreupdateHookCheck.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/fake" "${WORK}/lib")
# A library of that name without the hook.
file(WRITE "${WORK}/fake/fake.c" "int sqlite3_libversion_number(void) { return 3040000; }\n")
execute_process(COMMAND "${CC}" -shared -fPIC -o "${WORK}/fake/libsqlite3.so" "${WORK}/fake/fake.c"
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "The library without the hook could not be made")
endif()

# Configures the check's project in BUILD (the further arguments go to cmake) and fails the test
# unless it ends as EXPECTED says (PASS or FAIL, the failure with the check's message).
function(configure build expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}/tests/platform/preupdate_check" -B "${build}"
                          -DMORVANE_SOURCE_DIR=${SOURCE} -DSQLite3_INCLUDE_DIR=${INCLUDE_DIR} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${err}" "has no sqlite3_preupdate_hook" refused)
  if(expected STREQUAL "PASS" AND NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring ${build} ${ARGN} failed:\n${out}\n${err}")
  elseif(expected STREQUAL "FAIL" AND (result EQUAL 0 OR refused EQUAL -1))
    message(FATAL_ERROR "Configuring ${build} ${ARGN} did not refuse the library:\n${out}\n${err}")
  endif()
endfunction()

# The library the message advises, named on the next configure of the same folder.
configure("${WORK}/build" FAIL -DSQLite3_LIBRARY=${WORK}/fake/libsqlite3.so)
configure("${WORK}/build" PASS -DSQLite3_LIBRARY=${REAL_LIBRARY})

# The wrong library where the right one was, then the right one installed in its place.
file(COPY_FILE "${WORK}/fake/libsqlite3.so" "${WORK}/lib/libsqlite3.so")
configure("${WORK}/build" FAIL -DSQLite3_LIBRARY=${WORK}/lib/libsqlite3.so)
file(COPY_FILE "${REAL_LIBRARY}" "${WORK}/lib/libsqlite3.so")
configure("${WORK}/build" PASS)
file(COPY_FILE "${WORK}/fake/libsqlite3.so" "${WORK}/lib/libsqlite3.so")
configure("${WORK}/build" FAIL)
file(REMOVE_RECURSE "${WORK}")
