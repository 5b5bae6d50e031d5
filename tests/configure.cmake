# configure(NAME SOURCE GENERATOR ARGS...): configures SOURCE into
# WORK_DIR/NAME with the compiler CXX and a compile_commands.json, and stops
# with cmake's output when that fails. For the scripts that check what a
# configuration gives.
function(configure name source generator)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${WORK_DIR}/${name} -G ${generator}
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: configure failed:\n${out}")
  endif()
endfunction()
