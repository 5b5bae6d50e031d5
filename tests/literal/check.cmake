# Compiles literal.cpp in each C++ standard given, once as it is (it must
# compile) and once with ROMAN_NON_CANONICAL (it must not), differing only in
# the literal. The refusal must come from the literal's own check, which
# calls a function that is not constexpr.
#
# usage: cmake -DCXX=compiler -DINCLUDE=dir -DSOURCE=literal.cpp -DSTANDARDS=17,20 -P check.cmake
string(REPLACE "," ";" STANDARDS "${STANDARDS}")
foreach(standard IN LISTS STANDARDS)
  set(flags -std=c++${standard} -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I${INCLUDE} ${SOURCE})
  execute_process(COMMAND ${CXX} ${flags} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "C++${standard}: \"IV\"_roman does not compile:\n${errors}")
  endif()
  execute_process(COMMAND ${CXX} -DROMAN_NON_CANONICAL ${flags}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(status EQUAL 0)
    message(FATAL_ERROR "C++${standard}: \"IIII\"_roman compiles")
  endif()
  if(NOT errors MATCHES "invalid_roman_literal")
    message(FATAL_ERROR "C++${standard}: \"IIII\"_roman fails for another reason:\n${errors}")
  endif()
  message(STATUS "C++${standard}: \"IV\"_roman compiles, \"IIII\"_roman does not")
endforeach()
