# Runs the Windows build of roman-convert, under EMULATOR when cross-compiled:
# values as arguments (one of them invalid, copied through), and lines of standard input whose
# CRLF and LF endings must come out as they went in (binary mode).
if(NOT CMAKE_HOST_WIN32 AND NOT EMULATOR)
  message(FATAL_ERROR "no emulator to run ${CONVERT}: install wine")
endif()
set(ENV{WINEDEBUG} -all)

execute_process(COMMAND ${EMULATOR} ${CONVERT} 1998 MCMXCVIII xiv IIII 0
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1 for an invalid value")
endif()
if(NOT out STREQUAL "MCMXCVIII\n1998\n14\nIIII\nZERO\n")
  message(FATAL_ERROR "arguments: got \"${out}\"")
endif()
if(NOT err STREQUAL "roman-convert: 'IIII': not in canonical form; 4 is written IV\n")
  message(FATAL_ERROR "arguments: message \"${err}\"")
endif()

file(WRITE ${WORK_DIR}/convert_input.txt "12\r\nxiv\n3999")
execute_process(COMMAND ${EMULATOR} ${CONVERT}
                INPUT_FILE ${WORK_DIR}/convert_input.txt
                OUTPUT_FILE ${WORK_DIR}/convert_output.txt
                RESULT_VARIABLE status)
file(READ ${WORK_DIR}/convert_output.txt out HEX)
# XII CR LF, 14 LF, MMMCMXCIX with no newline.
if(NOT status EQUAL 0 OR NOT out STREQUAL "5849490d0a31340a4d4d4d434d58434958")
  message(FATAL_ERROR "standard input: status ${status}, output bytes ${out}")
endif()
