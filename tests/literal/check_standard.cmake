# Compiles include_only.cpp in C++14, where roman.hpp must stop with its one
# error naming C++17 and the flag, and nothing else; then in C++17, where it
# must compile cleanly.
#
# usage: cmake -DCXX=compiler -DINCLUDE=dir -DSOURCE=include_only.cpp -P check_standard.cmake
set(flags -Wall -Wextra -Wpedantic -fsyntax-only -I${INCLUDE} ${SOURCE})
execute_process(COMMAND ${CXX} -std=c++14 ${flags} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "C++14: roman.hpp compiles")
endif()
string(REGEX MATCHALL "error:[^\n]*" reported "${errors}")
list(LENGTH reported count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "C++14: ${count} errors instead of one:\n${errors}")
endif()
if(NOT reported MATCHES "C\\+\\+17" OR NOT reported MATCHES "-std=c\\+\\+17")
  message(FATAL_ERROR "C++14: the error does not name C++17 and -std=c++17:\n${errors}")
endif()
execute_process(COMMAND ${CXX} -std=c++17 -Werror ${flags} RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "C++17: roman.hpp does not compile:\n${errors}")
endif()
message(STATUS "C++14 stops at roman.hpp's one error; C++17 compiles")
