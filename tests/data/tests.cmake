# The game data is checked by our own data checker (a python3 script), and the checker by
# a table of faults it must catch.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME datacheck
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/datacheck/datacheck.py
            ${CMAKE_SOURCE_DIR}/data)
  add_test(NAME datacheck_test
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/datacheck_test.py)
  set_tests_properties(datacheck datacheck_test PROPERTIES LABELS data TIMEOUT 120)
endif()
