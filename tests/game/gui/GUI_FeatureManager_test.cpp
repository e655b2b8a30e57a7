// The feature switches and the allowed-button list that scripts use to guide the player.
#include "GUI_FeatureManager.h"

#include <gtest/gtest.h>

TEST(GUI_FeatureManager, OnlyListedButtonsRespondWhileTheListHasNames)
{
    GUI_FeatureManager features;
    EXPECT_TRUE(features.IsButtonAllowed("NEXT_TURN")); // an empty list allows every button

    features.AddAllowedButton("NEXT_TURN");
    const std::pair<const char*, bool> asked[] = {{"NEXT_TURN", true},
                                                  {"next_turn", false},
                                                  {"NEXT_TURN ", false},
                                                  {"POLICY_SLIDER", false},
                                                  {"", false}};
    for (const auto& [name, allowed] : asked)
        EXPECT_EQ(features.IsButtonAllowed(name), allowed) << '"' << name << '"';

    // Switching every feature on again leaves the buttons restricted.
    features.SetFeatureEnabled("budget", false);
    features.EnableAllFeatures();
    EXPECT_TRUE(features.IsFeatureEnabled("budget"));
    EXPECT_FALSE(features.IsButtonAllowed("POLICY_SLIDER"));

    features.ClearAllowedButtons();
    EXPECT_TRUE(features.IsButtonAllowed("POLICY_SLIDER"));
}
