# Runs sheetshot on fixed seeds and checks its images and exit codes.
function(run_sheetshot expect_code)
    execute_process(COMMAND ${SHEETSHOT} ${ARGN}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expect_code)
        message(FATAL_ERROR "sheetshot ${ARGN}: exit ${code}, expected ${expect_code}\n${err}")
    endif()
    if(NOT expect_code EQUAL 0 AND NOT err MATCHES "sheetshot: ")
        message(FATAL_ERROR "sheetshot ${ARGN} failed without a message")
    endif()
endfunction()

function(expect_png file)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} was not written")
    endif()
    file(READ ${file} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        message(FATAL_ERROR "${file} is not a PNG (${signature})")
    endif()
endfunction()

set(dir ${CMAKE_CURRENT_BINARY_DIR}/sheetshot_test)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

# A column kind: the column form changes the picture; the same seed draws the same sheet.
run_sheetshot(0 --answers --seed 5 2 10 ${dir}/sum_line.png)
run_sheetshot(0 --answers --seed 5 --columns-form 2 10 ${dir}/sum_columns.png)
run_sheetshot(0 --answers --seed 5 --columns-form 2 10 ${dir}/sum_columns_again.png)
foreach(name sum_line sum_columns sum_columns_again)
    expect_png(${dir}/${name}.png)
endforeach()
file(SHA256 ${dir}/sum_line.png line)
file(SHA256 ${dir}/sum_columns.png columns)
file(SHA256 ${dir}/sum_columns_again.png again)
if(line STREQUAL columns)
    message(FATAL_ERROR "the column form left a column kind's sheet unchanged")
endif()
if(NOT columns STREQUAL again)
    message(FATAL_ERROR "one seed drew two different sheets")
endif()

# A kind worked on one line: the column form changes nothing.
run_sheetshot(0 --answers --seed 5 3 27 ${dir}/mental_line.png)
run_sheetshot(0 --answers --seed 5 --columns-form 3 27 ${dir}/mental_columns.png)
file(SHA256 ${dir}/mental_line.png line)
file(SHA256 ${dir}/mental_columns.png columns)
if(NOT line STREQUAL columns)
    message(FATAL_ERROR "the column form changed a one-line kind's sheet")
endif()

run_sheetshot(2 2 10)                               # no file named
run_sheetshot(2 --down 0 2 10 ${dir}/x.png)         # 縦に is 1 to 100
run_sheetshot(2 --bogus 2 10 ${dir}/x.png)          # no such option
run_sheetshot(5 1 6 ${dir}/x.png)                   # year 1 has no row 6
run_sheetshot(5 4 0 ${dir}/x.png)                   # no year 4
run_sheetshot(3 2 10 ${dir}/no/such/dir/x.png)      # cannot write
