# Runs the Windows build of roman, under EMULATOR when cross-compiled, with
# standard input from the null device. Its text, CRLF turned into LF, must be
# the expected transcript followed by the command processor's pause prompt
# (cmd.exe: "Press any key to continue . . . ", wine: "... continue... "),
# and it must exit 0.
set(null_device /dev/null)
if(CMAKE_HOST_WIN32)
  set(null_device NUL)
elseif(NOT EMULATOR)
  message(FATAL_ERROR "no emulator to run ${ROMAN}: install wine")
endif()

set(ENV{WINEDEBUG} -all)
execute_process(COMMAND ${EMULATOR} ${ROMAN}
                INPUT_FILE ${null_device}
                OUTPUT_VARIABLE out
                ERROR_QUIET
                RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" out "${out}")
string(LENGTH "${expected}" length)
string(SUBSTRING "${out}" 0 ${length} text)
string(SUBSTRING "${out}" ${length} -1 prompt)

if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
if(NOT text STREQUAL expected)
  message(FATAL_ERROR "output differs.\n--- expected\n${expected}\n--- got\n${out}")
endif()
if(NOT prompt MATCHES "^Press any key to continue ?\\. ?\\. ?\\. ?$")
  message(FATAL_ERROR "no pause prompt after the text, got: \"${prompt}\"")
endif()
