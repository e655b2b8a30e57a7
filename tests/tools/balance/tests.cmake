# The balance sweep's command line (tools/balance.sh): the missions it is asked for, by folder
# or by name, and the games it would play, listed without building or playing anything.
set(balance_sh ${CMAKE_SOURCE_DIR}/tools/balance.sh)
set(run_check ${CMAKE_SOURCE_DIR}/tests/runner/RunCheck.cmake)

# qv_balance_check(<name> EXIT <status> [OUT <regex>] [ERR <regex>] ARGS <arg>...)
function(qv_balance_check name)
  cmake_parse_arguments(C "" "EXIT;OUT;ERR" "ARGS" ${ARGN})
  string(REPLACE ";" "|" command "bash;${balance_sh};${C_ARGS}")
  set(defines -DCOMMAND=${command} -DEXIT=${C_EXIT})
  if(C_OUT)
    list(APPEND defines -DOUT_COUNT=1 "-DOUT_1=${C_OUT}")
  endif()
  if(C_ERR)
    list(APPEND defines "-DERR=${C_ERR}")
  endif()
  add_test(NAME balance_sh.${name} COMMAND ${CMAKE_COMMAND} ${defines} -P ${run_check})
  set_tests_properties(balance_sh.${name} PROPERTIES LABELS tools TIMEOUT 60)
endfunction()

# A mission's name (as the runner and #Restricted take it) and a folder both name a mission; the
# games are listed by folder, which the plans and printouts are named after.
qv_balance_check(missions_by_name_or_folder EXIT 0
  OUT "^calvera Calvera none - 1 [0-9]+ [0-9]+ 0\nsarento Sarento none - 1 [0-9]+ [0-9]+ 0\n$"
  ARGS --list --seeds 1 --plans none --missions Calvera,sarento)
# A name finds the plans named after the mission's folder; the long mode lifts the term limit.
qv_balance_check(plans_of_the_mission EXIT 0
  OUT "^norvalia Norvalia none - 3 [0-9]+ [0-9]+ -1\nnorvalia Norvalia left [^ ]*/tools/balance/plans/norvalia_left\\.txt 3 "
  ARGS --list --seeds 1 --first 3 --terms 5 --missions Norvalia)
qv_balance_check(unknown_mission EXIT 2
  ERR "^balance\\.sh: no mission \"Nowhere\" in data/missions \\(missions: Calvera \\(calvera\\), "
  ARGS --list --missions calvera,Nowhere)
