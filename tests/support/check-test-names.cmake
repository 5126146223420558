# Fails when a test's name is not readable: gtest's dump of a parameter
# ("# GetParam() = 16-byte object <...>") or a bare case index ("/3") in place
# of a case name. Run as: cmake -DCTEST=... -DBUILD_DIR=... -P check-test-names.cmake
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed: ${result}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" tests "${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest -N listed no tests")
endif()
set(bad "")
foreach(test IN LISTS tests)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  if(name MATCHES "GetParam|TypeParam|byte object| #|/[0-9]+$")
    string(APPEND bad "\n  ${name}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "test names without a readable case name:${bad}")
endif()
message(STATUS "${count} test names are readable")
