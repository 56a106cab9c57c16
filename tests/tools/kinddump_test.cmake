# Runs kinddump on fixed inputs and checks its output and exit codes.
function(run_kinddump grade row input expect_code out_var)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/kinddump_input.txt "${input}")
    execute_process(COMMAND ${KINDDUMP} ${grade} ${row}
                    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/kinddump_input.txt
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expect_code)
        message(FATAL_ERROR "kinddump ${grade} ${row}: exit ${code}, expected ${expect_code}\n${err}")
    endif()
    if(NOT expect_code EQUAL 0 AND err STREQUAL "")
        message(FATAL_ERROR "kinddump ${grade} ${row} failed without a message")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Year 1 row 4 draws one fraction per entry: 200 times 0.25 gives a = 3 everywhere.
string(REPEAT "0.25\n" 200 quarter)
run_kinddump(1 4 "${quarter}" 0 out)
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 201)
    message(FATAL_ERROR "expected 200 entries and the count, got ${count} lines")
endif()
list(GET lines 0 first)
if(NOT first STREQUAL " 3＋□＝10\t □= 7")
    message(FATAL_ERROR "first entry is '${first}'")
endif()
list(GET lines 200 last)
if(NOT last STREQUAL "consumed 200")
    message(FATAL_ERROR "last line is '${last}'")
endif()

string(REPEAT "0.25\n" 199 short)
run_kinddump(1 4 "${short}" 4 out)        # runs out
run_kinddump(1 4 "0.25\n1.0\n" 3 out)     # 1 is not below 1
run_kinddump(1 4 "0.25\nabc\n" 3 out)     # not a number
run_kinddump(1 6 "${quarter}" 5 out)      # year 1 has no row 6
run_kinddump(4 0 "${quarter}" 5 out)      # no year 4
