# Read by CTest with the tests of a sanitizer build (KESTRUN_SANITIZE): every
# test, and every program a test starts, runs with the suppression files
# beside this one. They name libraries outside Kestrun, built without the
# sanitizer, whose reports are not about our code. Options already in the
# environment come after them and so win.
foreach(sanitizer IN ITEMS LSAN TSAN)
  string(TOLOWER ${sanitizer} name)
  set(options "suppressions=${CMAKE_CURRENT_LIST_DIR}/${name}.supp")
  if(NOT "$ENV{${sanitizer}_OPTIONS}" STREQUAL "")
    string(APPEND options ":$ENV{${sanitizer}_OPTIONS}")
  endif()
  set(ENV{${sanitizer}_OPTIONS} "${options}")
endforeach()
