# The project's warning flags are its own business. Configures the project
# three ways, with CI=true each time, and reads each build's
# compile_commands.json:
#   - as the top-level project: its sources get the warnings and -Werror;
#   - taken in by add_subdirectory: the library's sources get the warnings
#     but not -Werror, and the consumer's own source gets neither;
#   - taken in, with -DROMAN_WARNINGS_AS_ERRORS=ON: the explicit choice wins.
#
# usage: cmake -DSOURCE_DIR=... -DCONSUMER_DIR=... -DWORK_DIR=... -DCXX=...
#              -DGENERATOR=... -P check_warning_flags.cmake
set(ENV{CI} true)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/configure.cmake)

# expect(NAME FILE_REGEX WANTED UNWANTED): every compile command of a file
# matching FILE_REGEX in build NAME has each flag of the list WANTED and none
# of UNWANTED, and there is at least one.
function(expect name file_regex wanted unwanted)
  file(READ ${WORK_DIR}/${name}/compile_commands.json json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  set(seen 0)
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    if(NOT file MATCHES "${file_regex}")
      continue()
    endif()
    math(EXPR seen "${seen} + 1")
    string(JSON command GET "${json}" ${i} command)
    foreach(flag IN LISTS wanted)
      if(NOT " ${command} " MATCHES " ${flag} ")
        message(FATAL_ERROR "${name}: ${file} is compiled without ${flag}:\n${command}")
      endif()
    endforeach()
    foreach(flag IN LISTS unwanted)
      if(" ${command} " MATCHES " ${flag} ")
        message(FATAL_ERROR "${name}: ${file} is compiled with ${flag}:\n${command}")
      endif()
    endforeach()
  endforeach()
  if(seen EQUAL 0)
    message(FATAL_ERROR "${name}: no compile command for ${file_regex}")
  endif()
  message(STATUS "ok: ${name}: ${file_regex}")
endfunction()

set(warnings -Wall -Wextra -Wpedantic)

configure(top-level ${SOURCE_DIR} ${GENERATOR} -DROMAN_BUILD_TESTS=OFF -DROMAN_INSTALL=OFF)
expect(top-level "/src/roman\\.cpp$" "${warnings};-Werror" "")

configure(guest ${CONSUMER_DIR} ${GENERATOR} -DROMAN_SOURCE_DIR=${SOURCE_DIR})
expect(guest "/src/roman\\.cpp$" "${warnings}" "-Werror")
expect(guest "/main\\.cpp$" "" "${warnings};-Werror")

configure(guest-werror ${CONSUMER_DIR} ${GENERATOR} -DROMAN_SOURCE_DIR=${SOURCE_DIR} -DROMAN_WARNINGS_AS_ERRORS=ON)
expect(guest-werror "/src/roman\\.cpp$" "${warnings};-Werror" "")
expect(guest-werror "/main\\.cpp$" "" "${warnings};-Werror")
