# The headless runner: its plan parser and mission lookup, and whole runs of qv_runner on our
# data (the build's res/) checked by exit status and output.
qv_add_test(${CMAKE_CURRENT_LIST_DIR}/APP_RunnerPlan_test.cpp LABELS runner)
target_link_libraries(APP_RunnerPlan_test PRIVATE qv_runner_core)
qv_add_test(${CMAKE_CURRENT_LIST_DIR}/APP_RunnerMission_test.cpp LABELS runner)
target_link_libraries(APP_RunnerMission_test PRIVATE qv_runner_core)
qv_add_test(${CMAKE_CURRENT_LIST_DIR}/APP_Utf8Output_test.cpp LABELS runner)
target_link_libraries(APP_Utf8Output_test PRIVATE qv_runner_core)

set(QV_RUNNER_FIXTURES ${CMAKE_CURRENT_LIST_DIR}/../fixtures/runner)

# qv_runner_check(<name> EXIT <status> [OUT <regex>...] [NOT_OUT <regex>] [ERR <regex>]
#                 [NOT_ERR <regex>] [RES <resource folder>] ARGS <arg>...); the resource folder
# is the build's res/.
function(qv_runner_check name)
  cmake_parse_arguments(C "" "EXIT;NOT_OUT;ERR;NOT_ERR;RES" "OUT;ARGS" ${ARGN})
  if(NOT C_RES)
    set(C_RES ${CMAKE_BINARY_DIR}/res)
  endif()
  string(REPLACE ";" "|" command "$<TARGET_FILE:qv_runner>;${C_ARGS}")
  set(defines -DCOMMAND=${command} -DEXIT=${C_EXIT})
  set(i 0)
  foreach(pattern IN LISTS C_OUT)
    math(EXPR i "${i} + 1")
    list(APPEND defines "-DOUT_${i}=${pattern}")
  endforeach()
  list(APPEND defines -DOUT_COUNT=${i})
  if(C_NOT_OUT)
    list(APPEND defines "-DNOT_OUT=${C_NOT_OUT}")
  endif()
  if(C_ERR)
    list(APPEND defines "-DERR=${C_ERR}")
  endif()
  if(C_NOT_ERR)
    list(APPEND defines "-DNOT_ERR=${C_NOT_ERR}")
  endif()
  add_test(NAME runner.${name} COMMAND ${CMAKE_COMMAND} ${defines} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RunCheck.cmake)
  set_tests_properties(runner.${name} PROPERTIES LABELS runner TIMEOUT 600
    ENVIRONMENT "QV_RESOURCE_DIR=${C_RES}")
endfunction()

set(plans ${QV_RUNNER_FIXTURES})
set(user ${CMAKE_BINARY_DIR}/runner_user)

# The README's run: sixteen turns of the default mission, with autosave, and its election.
# Our data must play without a single error report, and the error log counts as one: the
# loading screen draws from the random tables before the new game reseeds them.
qv_runner_check(sixteen_turns_of_our_data EXIT 0
  OUT "^mission Calvera. seed 1. " "turn 1 \\| vote [0-9.]+% \\| GDP" "turn 16 \\|" "election: (won|lost), [0-9]+ votes to [0-9]+"
      "result: .* after 16 turns. 0 error reports"
  NOT_ERR "error log:"
  ARGS --turns 16)

# A plan's changes go through the policy road and are printed before their turn; a change
# the windows would refuse is refused; a dilemma gets the plan's answer. The steps the run never
# came to are listed at its end, in the file's order, and only those; they are no error.
qv_runner_check(plan_changes_policies EXIT 0
  OUT "turn 1: set IncomeTax 0\\.90: done" "turn 1: introduce SugarTax [0-9.]+: done\n(.*\n)?turn 1 \\|"
      "turn 2: cancel AlcoholTax: done" "turn 2: cancel IncomeTax: cannot be cancelled"
      "turn 1: dilemma FishStocks answered 2 "
      "\nturn 2 \\|[^\n]*\n(  [^\n]*\n)*plan step never applied: line 9: \\* dilemma FactoryClosure 2\nplan step never applied: line 10: 3 set IncomeTax 0\\.5\nresult: "
  ARGS --turns 2 --plan ${plans}/plan.txt --option OPTIONS_AUTOSAVE=0)
# The README's plan: every step applies in the default game.
qv_runner_check(readme_plan_applies EXIT 0
  OUT "turn 6: dilemma RefugeeQuota answered 2 " "turn 8: cancel AlcoholTax: done"
  NOT_OUT "never applied"
  ARGS --plan ${plans}/readme_plan.txt --option OPTIONS_AUTOSAVE=0)

# A game saved at the end goes on from the same turn when loaded, drawing from the random
# tables the start-up filled (no new game reseeds them): its dilemmas come up, which take a draw,
# and nothing reaches the error log.
qv_runner_check(save_at_the_end EXIT 0 OUT "saved .*/savegames/runner_test\\.xml"
  ARGS --turns 2 --user-folder ${user} --save runner_test --option OPTIONS_AUTOSAVE=0)
qv_runner_check(load_goes_on EXIT 0
  OUT "^mission Calvera. loaded runner_test" "turn 3 \\|" "dilemmas [A-Z]" "result: .* after 12 turns. 0 error reports"
  NOT_ERR "error log:"
  ARGS --turns 10 --user-folder ${user} --load runner_test --option OPTIONS_AUTOSAVE=0)
set_tests_properties(runner.save_at_the_end PROPERTIES FIXTURES_SETUP runner_save)
set_tests_properties(runner.load_goes_on PROPERTIES FIXTURES_REQUIRED runner_save)

# Bad input: a clear message naming the file (and line), and exit status 2.
qv_runner_check(bad_plan_line EXIT 2 ERR "bad_plan\\.txt:3: unknown step \"raise\""
  ARGS --plan ${plans}/bad_plan.txt)
qv_runner_check(unknown_policy_in_plan EXIT 2 ERR "unknown_policy\\.txt:1: no policy \"NoSuchPolicy\""
  ARGS --plan ${plans}/unknown_policy.txt)
qv_runner_check(missing_plan EXIT 2 ERR "no_such_plan\\.txt: cannot be read" ARGS --plan ${plans}/no_such_plan.txt)
qv_runner_check(missing_mission EXIT 2
  ERR "no mission \"Nowhere\" in .*/data/missions or the enabled mods \\(missions: Calvera \\(calvera\\), "
  ARGS --mission Nowhere)
# A mission's folder names it as well as its name does (the balance sweep passes folders).
qv_runner_check(mission_by_folder EXIT 0 OUT "^mission Norvalia. seed 1. " "result: turns played after 0 turns"
  ARGS --mission norvalia --turns 0 --option OPTIONS_AUTOSAVE=0)
qv_runner_check(unreadable_save EXIT 2 ERR "garbage\\.xml: the saved game cannot be read"
  ARGS --load ${plans}/garbage.xml)
qv_runner_check(bad_command_line EXIT 2 ERR "bad value \"many\" for --turns" ARGS --turns many)

# Error boxes do not wait: each is printed and answered, the run goes on, the error log is
# copied to stderr and the exit status says so. The data set is a mission without any table.
qv_runner_check(error_boxes_are_counted EXIT 1 RES ${QV_RUNNER_FIXTURES}/broken
  OUT "turn 1 \\|" "result: turns played after 1 turns. [1-9][0-9]* error reports"
  ERR "error report \\[Error Occured\\]: An unexpected error occured\n.*error log: .*Assertion failure"
  ARGS --turns 1 --option OPTIONS_AUTOSAVE=0)
