// The running count of an election, voter by voter, while the results screen animates it.
#pragma once

/*
 * The least the election calendar needs of the count; the count itself lands with the
 * electorate. Used on the main thread while the results screen is shown.
 */

class SIM_ElectionResults
{
public:
    enum COUNTSTATE
    {
        COUNT_CALLED = 0,
        COUNT_COUNTING = 1,
        COUNT_DONE = 2
    };

    int CountState = COUNT_CALLED;
};

SIM_ElectionResults* SIM_GetElectionResults();
