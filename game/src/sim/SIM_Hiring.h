// Filling a vacant cabinet post: the most suitable free minister and the appointment, without the windows.
#pragma once

/*
 * The hiring list's hire button and the headless runner appoint ministers through Hire, so a
 * post is filled one way: the minister takes the post (status, voter influences,
 * effectiveness), then the department records its minister. Hiring costs no political
 * capital. MostSuitable picks, among the free ministers of the pool, the one best suited to
 * the department, as the first cabinet of a game is chosen.
 *
 * Threading: main thread, between turn jobs. Ministers and departments belong to their
 * managers; callers look them up again after every turn (an autosaved turn rebuilds them).
 */

class SIM_Minister;
class SIM_PolicyGroup;

class SIM_Hiring
{
public:
    // The free minister of the highest suitability for the department (the first in pool
    // order among equals), or null when nobody is free.
    static SIM_Minister* MostSuitable(SIM_PolicyGroup* group);
    // The first department without a minister, in the department list's order, or null.
    static SIM_PolicyGroup* FirstVacantPost();
    // Appoints the minister to the vacant department. A filled post, a minister who already
    // holds one or a null argument is reported and refused: false, nothing changed.
    static bool Hire(SIM_PolicyGroup* group, SIM_Minister* minister);
};
