# Runs windowshot and checks the picture it writes and how it refuses a bad choice.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/windowshot_test)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

execute_process(COMMAND ${WINDOWSHOT} --year 2 --kind 10 ${dir}/window.png
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/window.png)
    message(FATAL_ERROR "windowshot --year 2 --kind 10: exit ${code}\n${err}")
endif()
# A PNG whose header says 792 pixels across: the window's 11880 twips, menu bar above.
file(READ ${dir}/window.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 8 width)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width STREQUAL "00000318")
    message(FATAL_ERROR "window.png is not the window's picture (header ${header})")
endif()

# The preview of one seed's problems: the same picture every time, and not the window's.
foreach(name preview preview_again)
    execute_process(COMMAND ${WINDOWSHOT} --year 2 --kind 13 --preview 1 ${dir}/${name}.png
                    RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/${name}.png)
        message(FATAL_ERROR "windowshot --preview 1: exit ${code}\n${err}")
    endif()
endforeach()
file(SHA256 ${dir}/preview.png preview)
file(SHA256 ${dir}/preview_again.png again)
file(SHA256 ${dir}/window.png window)
if(NOT preview STREQUAL again OR preview STREQUAL window)
    message(FATAL_ERROR "one seed gave two previews, or the preview is the window")
endif()

# The two dialogs of ours a teacher fills in, each its own picture.
foreach(name classset mix)
    execute_process(COMMAND ${WINDOWSHOT} --year 2 --kind 8 --dialog ${name} ${dir}/${name}.png
                    RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR NOT EXISTS ${dir}/${name}.png)
        message(FATAL_ERROR "windowshot --dialog ${name}: exit ${code}\n${err}")
    endif()
    file(SHA256 ${dir}/${name}.png ${name})
endforeach()
if(classset STREQUAL mix OR classset STREQUAL window OR mix STREQUAL window)
    message(FATAL_ERROR "windowshot --dialog drew the same picture for two things")
endif()

foreach(bad "--year;4" "--kind;999" "--kind;x" "--preview;-1" "--dialog;about")
    execute_process(COMMAND ${WINDOWSHOT} ${bad} ${dir}/bad.png
                    RESULT_VARIABLE code ERROR_VARIABLE err)
    if(NOT code EQUAL 2 OR NOT err MATCHES "windowshot: " OR EXISTS ${dir}/bad.png)
        message(FATAL_ERROR "windowshot ${bad}: exit ${code}, expected 2 with a message\n${err}")
    endif()
endforeach()
