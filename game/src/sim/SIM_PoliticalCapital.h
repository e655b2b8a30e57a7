// Political capital: the points the player spends on policy changes and on firing ministers.
#pragma once

/*
 * The ministers in post earn points each turn, and the balance is capped at a multiple of that
 * turn's income ("POLITICAL_CAPITAL_MAX_MULTIPLIER"), so points cannot be hoarded. With the
 * option "OPTIONS_POLITICAL_CAPITAL" off the player has 9999 points at the start of a game,
 * the cap after each turn, and nothing is ever charged.
 *
 * Users: the turn driver (Initialise at a new game, NextTurn after the network is recalculated,
 * on the worker); the policy and cabinet screens compare CurrentPoints with a cost and charge
 * it through SpendPoints, and SIM_Policy::Cancel charges its cancel cost (main thread, between
 * turns). Only CurrentPoints is saved; the cap is recomputed at the next turn.
 *
 * The ministers' points come through PMinisterPoints: the points each minister in post
 * brings this turn, in pool order. The minister pool's constructor points it at the pool's
 * own list (SIM_GetMinisters builds the pool on first use); while it is null nobody holds a
 * post. Tests put a cabinet of their own there.
 */

#include <vector>

class SIM_PoliticalCapital
{
public:
    using MinisterPointsSource = std::vector<float> (*)();

    void Initialise();
    // Adds this turn's income, applies the cap and returns the cap.
    int NextTurn();
    void SpendPoints(int points);
    // This turn's income: the ministers' points summed, truncated towards zero.
    static int CalcNewPoints();

    int CurrentPoints = 0;
    int Cap = 0; // of the current turn

    static MinisterPointsSource PMinisterPoints;
};

SIM_PoliticalCapital* SIM_GetPoliticalCapital();
