# Cases that drive the game's windows through the program's loop, each under an X server of its own.
include(${CMAKE_SOURCE_DIR}/tests/support/OwnDisplay.cmake)
qv_add_own_display_tests(${CMAKE_CURRENT_LIST_DIR})

# The election screen's panel is laid out for the largest common screen too; the details
# windows show their picture from 1280 pixels wide and their change markers from 900 high;
# the cabinet screens are centred panels on any screen; the policy windows take their large
# layout from 1280 x 1024, and show the minister's face on the largest common screen too.
qv_own_display_sizes(GUI_ElectionResults_test 1920x1080)
qv_own_display_sizes(GUI_DetailsLoop_test 1920x1080)
qv_own_display_sizes(GUI_TimelineMarkers_test 1920x1080)
qv_own_display_sizes(GUI_CabinetLoop_test 1920x1080)
qv_own_display_sizes(GUI_PolicyLoop_test 1280x1024 1920x1080)
# The polls take their large layout from 1280 wide and their tallest frame from 1200 high; the
# focus group two rows from a screen 840 high, in the smallest frame at 1600 x 900.
qv_own_display_sizes(GUI_PollsLoop_test 1280x1024 1600x1200 1600x900)
# The voter details take their wide panel from 1280 pixels wide; their focus group keeps its one row
# of figures on a tall screen too.
qv_own_display_sizes(GUI_VoterDetailsLoop_test 1279x1024 1280x1024 1600x1200)
# The focus groups' graphs for the busiest voters: on the largest common screen too, and in the
# polls' smallest frame over two rows of figures.
qv_own_display_sizes(GUI_FocusGroupStrips_test 1920x1080 1600x900)
