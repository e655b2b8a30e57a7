// The most a saved game of ours can hold: its size, the length of its texts and the length of its
// lists. The reader refuses or cuts what lies beyond them.
#pragma once

/*
 * Each bound lies well above the most this game writes, so that only a damaged or edited file
 * meets it, and well below what would make the next autosave too large to read back: every
 * name a load keeps is written again by each save, some once per voter.
 */

#include <cstddef>

namespace SIM_SaveLimits
{
// A late-game autosave of 2000 voters is under 2 MB; a file of more is refused unread. The file's
// offsets are kept in an int, which this bound keeps far from overflow.
constexpr long long kLargestFile = 64LL * 1024 * 1024;

// Any name a save holds: the names of the data and the name lists are a few dozen characters, and
// a grudge named after a minister is made in a 2048-byte buffer.
constexpr std::size_t kLongestName = 4096;
// A party's name, which every member of the party writes again: the new-game screen's party box
// takes 999 characters.
constexpr std::size_t kLongestPartyName = 1024;
// A notice's title and texts: texts of the data (whose longest line is under 800 characters) with
// names filled in.
constexpr std::size_t kLongestText = 65536;

// No game lasts a million turns; a larger counter is damage and would overflow as turns pass.
constexpr int kMostTurns = 1000000;
// No mission has this many options.
constexpr int kMostMissionOptions = 1024;
// A game holds the player's party and the opposition.
constexpr int kMostParties = 2;
// The cabinet's pool: a new game makes about two dozen ministers, and a few join a term.
constexpr int kMostMinisters = 1000;
// A late game holds about 50 grudges: a handful are made a turn and fade within a few dozen.
constexpr int kMostGrudges = 10000;
// The voter groups of the name table: our data has two dozen.
constexpr int kMostVoterGroups = 1024;
// One turn's notices: a few dozen at most.
constexpr int kMostNotices = 1000;
// The change log: a few records a turn.
constexpr int kMostChanges = 100000;
// The targets of one change: the neurons one script acts on.
constexpr int kMostChangeTargets = 1000;
// The targets of the whole log: a policy acts on a few dozen neurons, and a game logs a few
// changes a turn. Each costs a name held and written again at every autosave.
constexpr int kMostChangeTargetsInAll = 1000000;
// The values inherited from the last game: about 40.
constexpr int kMostInherited = 10000;
// The names a load remembers it did not find, so as not to look them up again: a save of ours
// names none, and a mod that renamed a few things makes a few dozen. A file may name any number;
// past these a name is looked up again when it comes back.
constexpr std::size_t kMostRememberedMisses = 4096;
// Political capital: a cabinet earns a few dozen points a turn and holds at most a few times
// that (9999 while capital is switched off); a balance is never below 0.
constexpr int kMostCapitalPoints = 1000000;
} // namespace SIM_SaveLimits
