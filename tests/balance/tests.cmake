# Balance runs of the installed data through the headless runner: each mission played with
# three plans (one test each, since a whole game takes minutes), then the comparison of its
# three runs, which reads the summaries they leave in the build folder.
add_executable(Balance_test ${CMAKE_CURRENT_LIST_DIR}/Balance_test.cpp)
target_link_libraries(Balance_test PRIVATE qv_testsupport qv_runner_core GTest::gtest_main)
file(GLOB qv_balance_missions LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/missions/*)
foreach(dir ${qv_balance_missions})
  if(IS_DIRECTORY ${dir})
    get_filename_component(mission ${dir} NAME)
    foreach(plan none left right)
      add_test(NAME Balance.${mission}.${plan}
        COMMAND Balance_test --gtest_filter=Balance/BalanceRun.PlaysTwoTerms/${mission}_${plan})
      set_tests_properties(Balance.${mission}.${plan} PROPERTIES LABELS balance TIMEOUT 1200
        FIXTURES_SETUP balance_${mission})
    endforeach()
    add_test(NAME Balance.${mission}.compare
      COMMAND Balance_test --gtest_filter=Balance/BalanceCompare.*/${mission})
    set_tests_properties(Balance.${mission}.compare PROPERTIES LABELS balance TIMEOUT 60
      FIXTURES_REQUIRED balance_${mission})
  endif()
endforeach()
