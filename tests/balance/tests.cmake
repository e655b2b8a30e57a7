# The balance of our data through the headless runner: each mission's first term played with no
# plan and with every plan of tools/balance/plans on a handful of seeds (one test each), then the
# comparison of the mission's games against loose bounds of the balance aims, which reads the
# printouts they leave in the build folder. The coherent plans (not "none", not "reckless") are
# also kept for five terms on fewer seeds, with a comparison of their own.
# It plays through the runner alone, so it links no screen.
add_executable(Balance_test ${CMAKE_CURRENT_LIST_DIR}/Balance_test.cpp)
target_link_libraries(Balance_test PRIVATE qv_simtestsupport qv_runner_core GTest::gtest_main)
set_property(GLOBAL APPEND PROPERTY QV_SCREENLESS_TESTS Balance_test)
set(qv_balance_seeds 1 2 3 4) # kSeeds of Balance_test.cpp
set(qv_balance_long_seeds 1 2) # kLongSeeds
file(GLOB qv_balance_missions LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/missions/*)
foreach(dir ${qv_balance_missions})
  if(IS_DIRECTORY ${dir})
    get_filename_component(mission ${dir} NAME)
    file(GLOB plan_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/balance/plans/${mission}_*.txt)
    set(plans none)
    foreach(file ${plan_files})
      get_filename_component(plan ${file} NAME_WE)
      string(REPLACE "${mission}_" "" plan ${plan})
      list(APPEND plans ${plan})
    endforeach()
    foreach(plan ${plans})
      foreach(seed ${qv_balance_seeds})
        set(run ${mission}_${plan}_${seed})
        add_test(NAME Balance.${run} COMMAND Balance_test --gtest_filter=Balance/BalanceRun.PlaysTheFirstTerm/${run})
        set_tests_properties(Balance.${run} PROPERTIES LABELS balance TIMEOUT 1200
          FIXTURES_SETUP balance_${mission})
      endforeach()
    endforeach()
    add_test(NAME Balance.${mission}.compare
      COMMAND Balance_test --gtest_filter=Balance/BalanceCompare.*/${mission})
    set_tests_properties(Balance.${mission}.compare PROPERTIES LABELS balance TIMEOUT 60
      FIXTURES_REQUIRED balance_${mission})
    foreach(plan ${plans})
      if(NOT plan STREQUAL "none" AND NOT plan STREQUAL "reckless")
        foreach(seed ${qv_balance_long_seeds})
          set(run ${mission}_${plan}_${seed})
          add_test(NAME Balance.long.${run} COMMAND Balance_test --gtest_filter=Balance/BalanceLongRun.PlaysFiveTerms/${run})
          set_tests_properties(Balance.long.${run} PROPERTIES LABELS balance TIMEOUT 1800
            FIXTURES_SETUP balance_long_${mission})
        endforeach()
      endif()
    endforeach()
    add_test(NAME Balance.${mission}.long.compare
      COMMAND Balance_test --gtest_filter=Balance/BalanceLongCompare.*/${mission})
    set_tests_properties(Balance.${mission}.long.compare PROPERTIES LABELS balance TIMEOUT 60
      FIXTURES_REQUIRED balance_long_${mission})
  endif()
endforeach()
