# A build of this project is optimised unless asked otherwise. Configures it
# four ways and reads the compile command of src/roman.cpp, or the cache:
#   - as the top-level project with no option at all, as a user builds it:
#     Release flags (-O3), and no test;
#   - with an explicit -DCMAKE_BUILD_TYPE=Debug: Debug's flags, no -O3;
#   - with a multi-config generator: no build type is set;
#   - taken in by add_subdirectory: the consumer's empty type is kept, so the
#     library compiles without -O.
#
# usage: cmake -DSOURCE_DIR=... -DCONSUMER_DIR=... -DWORK_DIR=... -DCXX=...
#              -DGENERATOR=... -P check_build_type.cmake
file(REMOVE_RECURSE ${WORK_DIR})
unset(ENV{CMAKE_BUILD_TYPE})

include(${CMAKE_CURRENT_LIST_DIR}/configure.cmake)

# roman_command(NAME OUT): the compile command of src/roman.cpp in build NAME.
function(roman_command name out)
  file(READ ${WORK_DIR}/${name}/compile_commands.json json)
  string(JSON count LENGTH "${json}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    if(file MATCHES "/src/roman\\.cpp$")
      string(JSON command GET "${json}" ${i} command)
      set(${out} " ${command} " PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name}: no compile command for src/roman.cpp")
endfunction()

# expect_type(NAME TYPE): build NAME's cache holds CMAKE_BUILD_TYPE=TYPE.
function(expect_type name type)
  load_cache(${WORK_DIR}/${name} READ_WITH_PREFIX cached_ CMAKE_BUILD_TYPE)
  if(NOT "${cached_CMAKE_BUILD_TYPE}" STREQUAL "${type}")
    message(FATAL_ERROR "${name}: CMAKE_BUILD_TYPE is '${cached_CMAKE_BUILD_TYPE}', expected '${type}'")
  endif()
  message(STATUS "ok: ${name}: CMAKE_BUILD_TYPE '${type}'")
endfunction()

set(plain -DROMAN_BUILD_TESTS=OFF -DROMAN_INSTALL=OFF)

configure(default ${SOURCE_DIR} ${GENERATOR})
expect_type(default Release)
roman_command(default command)
if(NOT command MATCHES " -O3 ")
  message(FATAL_ERROR "default: src/roman.cpp is compiled without -O3:\n${command}")
endif()
file(GLOB_RECURSE test_files ${WORK_DIR}/default/*CTestTestfile.cmake)
if(test_files OR EXISTS ${WORK_DIR}/default/tests)
  message(FATAL_ERROR "default: tests are built: ${test_files}")
endif()
message(STATUS "ok: default: no test")

configure(debug ${SOURCE_DIR} ${GENERATOR} ${plain} -DCMAKE_BUILD_TYPE=Debug)
expect_type(debug Debug)
roman_command(debug command)
if(command MATCHES " -O[1-3s] " OR NOT command MATCHES " -g ")
  message(FATAL_ERROR "debug: src/roman.cpp is not compiled as Debug:\n${command}")
endif()

configure(multi-config ${SOURCE_DIR} "Ninja Multi-Config" ${plain})
expect_type(multi-config "")

configure(guest ${CONSUMER_DIR} ${GENERATOR} -DROMAN_SOURCE_DIR=${SOURCE_DIR})
expect_type(guest "")
roman_command(guest command)
if(command MATCHES " -O[1-3s] ")
  message(FATAL_ERROR "guest: src/roman.cpp is optimised in a consumer that chose no build type:\n${command}")
endif()
message(STATUS "ok: the build type is Release only when none was chosen")
