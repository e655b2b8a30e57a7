// The world economy: the global cycle that lifts or drags the country's economy.
#pragma once

/*
 * The world outside goes through a boom-and-bust cycle: a sine wave over the phase (0..1) with a
 * little noise, whose level is written into the base of the global neuron "_globaleconomy_"
 * each turn; that neuron's effects carry it into the country's statistics. A full cycle takes
 * the tuning constant "GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS" x 4 turns; the mission sets where in
 * the cycle a game starts ("economic_cycle_start").
 *
 * Users: the new-game set-up (Initialise after the globals exist, BackProjectHistory after the
 * warm-up) and each turn (NextTurn before the network is recalculated), all on the worker; the
 * saved game stores the phase and the cycle length. The noise comes from the simulation's
 * random table.
 */

class SIM_GlobalEconomy
{
public:
    void Initialise();
    // The level at the current phase, into "_globaleconomy_" and its effects.
    void Calculate();
    // One quarter on; a phase past 1 wraps round.
    void NextTurn();
    // The levels of the 33 quarters before the current phase, into the neuron's history.
    void BackProjectHistory();

    float Phase = 0.0f;       // position in the cycle, 0..1
    float CycleLength = 0.0f; // years per cycle
    float Intensity = 0.0f;   // amplitude of the wave
};

SIM_GlobalEconomy* SIM_GetGlobalEconomy();
