# Cases that drive the whole program through its loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The front end is laid out for the largest common screen too: every case once more on a
# 1920 x 1080 server.
file(GLOB front_end_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
foreach(src ${front_end_tests})
  get_filename_component(name ${src} NAME_WE)
  qv_own_display_sizes(${name} 1920x1080)
endforeach()

# The achievements screen's tallest panel needs a screen of 1184 rows.
qv_own_display_sizes(GUI_AchievementsLoop_test 1920x1200)

# Quitting with achievement pop-ups open ends the program without a leak of ours.
qv_own_display_leak_check(GUI_AchievementUnlockedLoop_test "*QuittingWithPopupsOpen*")
# So does Escape at the main menu, after the credits it opened.
qv_own_display_leak_check(GUI_MainMenu_test "*EscapeClosesTheCreditsFirstAndThenQuits*")
# And so does closing the window on the first turn of a new game, with the whole game set up.
qv_own_display_leak_check(GUI_NewGameRoad_test "*FromTheSplashToTheFirstTurnOfNorvalia*")
