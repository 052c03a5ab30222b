# The training run of the instrumented mitoka-calc (see profile_guided.cmake):
# a memo of mixed rows and a payroll CSV for --table, both drawn apart from
# the benchmark's, counted in each output mode. Runs only when mitoka-calc is newer than the last training;
# the stamp it then touches makes the optimised build compile again.
#   cmake -DCALC=mitoka-calc -DMAKE_MEMO=make_memo -DMAKE_PAYROLL=make_payroll
#         -DPROFILE=dir -DSTAMP=file
#         -P profile_training.cmake
foreach(input IN ITEMS CALC MAKE_MEMO MAKE_PAYROLL PROFILE STAMP)
    if(NOT DEFINED ${input})
        message(FATAL_ERROR "profile_training.cmake needs -D${input}=...")
    endif()
endforeach()

if(EXISTS ${STAMP} AND NOT ${CALC} IS_NEWER_THAN ${STAMP})
    return()
endif()

# Counts from an earlier training would add to this one's.
file(GLOB old_counts ${PROFILE}/*.gcda)
if(old_counts)
    file(REMOVE ${old_counts})
endif()
file(MAKE_DIRECTORY ${PROFILE})
set(memo ${PROFILE}/training-memo.txt)
execute_process(COMMAND ${MAKE_MEMO} 300000 --training OUTPUT_FILE ${memo}
    COMMAND_ERROR_IS_FATAL ANY)
foreach(mode IN ITEMS --json --column --join --csv "")
    execute_process(COMMAND ${CALC} ${mode} INPUT_FILE ${memo} OUTPUT_FILE ${PROFILE}/training-output
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# A payroll of other records and another size than the benchmark's, read
# as a table: the conversion and the counting of its rows.
set(payroll ${PROFILE}/training-payroll.csv)
execute_process(COMMAND ${MAKE_PAYROLL} 200000 --training OUTPUT_FILE ${payroll}
    COMMAND_ERROR_IS_FATAL ANY)
foreach(mode IN ITEMS --json --rows --csv "")
    execute_process(COMMAND ${CALC} --table ${mode} INPUT_FILE ${payroll}
        OUTPUT_FILE ${PROFILE}/training-output COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE ${memo} ${payroll} ${PROFILE}/training-output)
file(TOUCH ${STAMP})
