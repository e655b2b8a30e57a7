#!/usr/bin/env python3
"""Reads the printouts of a balance sweep (tools/balance.sh) and prints a table per mission and
plan, then checks the balance aims. Usage: summarise.py [--long] GAMES_LIST PRINTOUT_FOLDER

With --long (games played for several terms with no term limit) the table is each election's
share of the votes cast by plan, and the aims are those of a game that goes on: every election
is a contest, a plan kept unchanged does not run away with the vote from its second election to
its last, and a government that spends a whole term on the two lowest credit ratings loses the
election that ends it. The rise of a plan is judged over the games that hold its last election.

A game's first election counts as lost when the game ended before it. A jump of the vote of
more than 8 points from one turn to the next has a cause when that turn had an event, a
situation starting or ending, a policy change of the plan, or follows a dilemma's answer (its
option changes policies and moods as a policy change does).
"""
import re
import statistics
import sys
from collections import defaultdict

TURN = re.compile(r"^turn (\d+) \| vote ([\d.]+)% \|.*? \| debt ([^|]*) \|.*?"
                  r"\| started (\S+) \| ended (\S+) \| events (\S+) \|.*?\| rating (\S*)$")
STEP = re.compile(r"^  turn (\d+): (introduce|set|cancel) \S+.*: (.*)$")
DILEMMA = re.compile(r"^  turn (\d+): dilemma ")
ELECTION = re.compile(r"^  election: (won|lost), (\d+) votes to (\d+)")
GROUPS = re.compile(r"^  groups (.*)$")
MOOD = re.compile(r"-?\d+\.\d+")
REPORTS = re.compile(r"; (\d+) error reports")
MONEY = re.compile(r"(-?[\d,]+(?:\.\d+)?)\s*(Tn|Bn|Mn)?")
SCALE = {"Tn": 1e12, "Bn": 1e9, "Mn": 1e6, None: 1.0}
RATINGS = ["AAA", "AA", "A", "BBB", "BB", "B", "CCC", "CC", "C"]
JUMP = 8.0          # points of vote from one turn to the next
EVERYONE = "_All_"  # the whole electorate is no group of its own here

# The aims.
START_BAND = 10.0        # points between the lowest and highest turn-1 vote
WINNING_VOTE = 50.0      # the turn-1 vote stays below it
WAITING_LOSES = 0.75     # share of first elections lost with no plan
DRIFT_MAX = 3.0          # median rise of the vote over the first term with no plan
PLAN_WINS = 0.5          # share of first elections won by each coherent plan
RECKLESS_LOSES = 0.9     # share lost by the reckless plan
FEW_GROUPS = 3           # groups from unhappy to happy in a median winning game
# and the happiest and the unhappiest group each differ between at least two plans

# The aims of the long mode.
SHARE_LOW = 15.0         # no election is won or lost with less of the votes cast
SHARE_HIGH = 80.0        # nor with more
RISE_MAX = 10.0          # points from the second election's share to the last's
RISE_KEPT = 0.75         # share of games whose rise stays within it
JUNK = ("CC", "C")       # the two lowest credit ratings
JUNK_LOSES = 0.75        # share of terms spent wholly on them whose election is lost


def money(text):
    m = MONEY.search(text.replace("\u00a0", " "))
    if not m:
        return float("nan")
    return float(m.group(1).replace(",", "")) * SCALE[m.group(2)]


def short_money(value):
    for suffix in ("Tn", "Bn", "Mn"):
        if abs(value) >= SCALE[suffix]:
            return f"{value / SCALE[suffix]:,.1f} {suffix}"
    return f"{value:,.0f}"


class Game:
    def __init__(self, path):
        self.votes = {}      # turn -> vote
        self.debt = {}
        self.rating = {}
        self.causes = set()  # turns whose vote change has a cause
        self.moods = {}      # turn -> {group: mood}
        self.first_election = None  # "won" or "lost"
        self.elections = []  # (turn, won, share of the votes cast) of each election
        self.election_turn = None
        self.refused = 0
        self.ended = ""
        self.reports = -1  # error reports of the run; -1 when it printed no result
        last = 0
        with open(path, encoding="latin-1") as f:
            for line in f:
                line = line.rstrip("\n")
                m = TURN.match(line)
                if m:
                    t = int(m.group(1))
                    last = t
                    self.votes[t] = float(m.group(2))
                    self.debt[t] = money(m.group(3))
                    self.rating[t] = m.group(7)
                    if m.group(4) != "-" or m.group(5) != "-" or m.group(6) != "-":
                        self.causes.add(t)
                    continue
                m = STEP.match(line)
                if m:
                    self.causes.add(int(m.group(1)))
                    self.refused += m.group(3) != "done"
                    continue
                m = DILEMMA.match(line)
                if m:
                    self.causes.add(int(m.group(1)) + 1)
                    continue
                m = ELECTION.match(line)
                if m:
                    player, opposition = int(m.group(2)), int(m.group(3))
                    share = 100.0 * player / max(player + opposition, 1)
                    self.elections.append((last, m.group(1) == "won", share))
                    if self.first_election is None:
                        self.first_election = m.group(1)
                        self.election_turn = last
                    continue
                m = GROUPS.match(line)
                if m:
                    moods = {}
                    for part in m.group(1).split(", "):
                        name, _, value = part.rpartition(" ")
                        if name and name != EVERYONE and MOOD.fullmatch(value):
                            moods[name] = float(value)
                    self.moods[last] = moods
                    continue
                if line.startswith("result: "):
                    self.ended = line
                    reports = REPORTS.search(line)
                    self.reports = int(reports.group(1)) if reports else 0
        if self.first_election is None:
            self.first_election = "lost"  # the game ended before its first election
            self.election_turn = last
        self.last = last

    def won(self):
        return self.first_election == "won"

    def jumps(self):
        """(all, uncaused) turns whose vote moved more than JUMP points."""
        all_, uncaused = 0, 0
        for t in sorted(self.votes):
            if t - 1 in self.votes and abs(self.votes[t] - self.votes[t - 1]) > JUMP:
                all_ += 1
                uncaused += t not in self.causes
        return all_, uncaused

    def crossers(self):
        """Groups unhappy at turn 1 and happy at the first election."""
        start, end = self.moods.get(1, {}), self.moods.get(self.election_turn, {})
        return sum(1 for g, v in start.items() if v < 0 and end.get(g, 0) > 0)

    def worst_rating(self, until):
        worst = 0
        for t, r in self.rating.items():
            if t <= until and r in RATINGS:
                worst = max(worst, RATINGS.index(r))
        return worst

    def junk_terms(self):
        """Whether each election ended a term whose every turn stood on a junk rating."""
        start = 1
        for turn, won, _ in self.elections:
            ratings = [self.rating[t] for t in range(start, turn + 1) if t in self.rating]
            yield won, bool(ratings) and all(r in JUNK for r in ratings)
            start = turn + 1


def median(values):
    values = [v for v in values if v == v]
    return statistics.median(values) if values else float("nan")


def played_as_written(where, runs):
    """The aims every sweep holds: the plan is played as written and the games run clean."""
    failures = []
    refused = sum(g.refused for g in runs)
    if refused:
        failures.append(f"{where}: {refused} plan steps refused")
    broken = sum(g.reports != 0 for g in runs)
    if broken:
        failures.append(f"{where}: {broken} games ended without a result or with error reports")
    return failures


def first_term(games, order, terms):
    """The table of the first term and its aims; returns the aims not met."""
    failures = []
    for folder in dict.fromkeys(k[0] for k in order):
        extremes = set()
        term = terms[folder][0]
        seeds = len(next(games[k] for k in order if k[0] == folder))
        print(f"\n{folder} ({seeds} seeds, term {term} turns)")
        print(f"{'plan':<10} {'won':>5} {'turn 1':>14} {'drift':>6} {'final':>6} {'debt':>12} "
              f"{'worst':>5} {'cross':>5} {'jumps':>7}  happiest / unhappiest group (median final mood)")
        for key in [k for k in order if k[0] == folder]:
            plan = key[1]
            runs = games[key]
            won = sum(g.won() for g in runs)
            t1 = [g.votes.get(1, float("nan")) for g in runs]
            drift = median([g.votes.get(term, float("nan")) - g.votes.get(1, float("nan")) for g in runs])
            final = median([g.votes[g.last] for g in runs if g.votes])
            debt = median([g.debt[g.last] for g in runs if g.debt])
            winners = [g for g in runs if g.won()]
            worst = max([g.worst_rating(g.election_turn) for g in winners], default=0)
            cross = median([g.crossers() for g in winners])
            jumps = [g.jumps() for g in runs]
            all_jumps, uncaused = sum(j[0] for j in jumps), sum(j[1] for j in jumps)
            turns = sum(max(len(g.votes) - 1, 0) for g in runs)
            moods = defaultdict(list)
            for g in runs:
                for group, value in g.moods.get(g.last, {}).items():
                    moods[group].append(value)
            medians = {group: median(v) for group, v in moods.items()}
            happy = max(medians, key=medians.get) if medians else "-"
            sad = min(medians, key=medians.get) if medians else "-"
            refused = sum(g.refused for g in runs)
            extremes.add((happy, sad))
            t1_text = f"{median(t1):.1f} ({min(t1):.0f}-{max(t1):.0f})"
            print(f"{plan:<10} {won:>2}/{len(runs):<2} {t1_text:>14} {drift:>+6.1f} {median([final]):>6.1f} "
                  f"{short_money(debt):>12} {RATINGS[worst] if winners else '-':>5} "
                  f"{cross if winners else '-':>5} {uncaused:>3}/{all_jumps:<3}  "
                  f"{happy} {medians.get(happy, 0):+.2f} / {sad} {medians.get(sad, 0):+.2f}"
                  + (f"  ({refused} plan steps refused)" if refused else ""))

            share = won / len(runs)
            where = f"{folder} {plan}"
            if plan == "none":
                if max(t1) - min(t1) > START_BAND:
                    failures.append(f"{where}: turn-1 votes span {min(t1):.1f}-{max(t1):.1f}")
                if max(t1) >= WINNING_VOTE:
                    failures.append(f"{where}: a turn-1 vote of {max(t1):.1f} already wins")
                if 1 - share < WAITING_LOSES:
                    failures.append(f"{where}: waiting wins {won} of {len(runs)}")
                if drift > DRIFT_MAX:
                    failures.append(f"{where}: the vote drifts {drift:+.1f} over a term")
            elif plan == "reckless":
                if 1 - share < RECKLESS_LOSES:
                    failures.append(f"{where}: wins {won} of {len(runs)}")
            else:
                if share < PLAN_WINS:
                    failures.append(f"{where}: wins only {won} of {len(runs)}")
                if winners and cross < FEW_GROUPS:
                    failures.append(f"{where}: only {cross} groups turn happy in a winning game")
            if uncaused:
                failures.append(f"{where}: {uncaused} jumps of the vote without a cause in {turns} turns")
            if winners and worst == len(RATINGS) - 1:
                failures.append(f"{where}: a game wins with the credit rating at its floor")
            failures += played_as_written(where, runs)
        happiest, unhappiest = {e[0] for e in extremes}, {e[1] for e in extremes}
        if len(extremes) > 1 and (len(happiest) < 2 or len(unhappiest) < 2):
            failures.append(f"{folder}: the same happiest or unhappiest group whatever the plan")
    print("\nwon: first elections won; turn 1: median (lowest-highest) vote; drift: median change of the")
    print("vote over the first term; final: median vote at the end; debt: median at the end; worst: worst")
    print("credit rating of a winning game; cross: median groups from unhappy to happy in a winning game;")
    print("jumps: turns moving the vote over 8 points without a cause / all such turns.")
    return failures


def spread(values):
    """Median (lowest-highest) of some shares, or "-" when there are none."""
    if not values:
        return "-"
    return f"{median(values):.0f} ({min(values):.0f}-{max(values):.0f})"


def long_terms(games, order, terms):
    """The table of each election by plan over several terms and its aims; returns the aims not met."""
    failures = []
    for folder in dict.fromkeys(k[0] for k in order):
        term, played = terms[folder]
        seeds = len(next(games[k] for k in order if k[0] == folder))
        print(f"\n{folder} ({seeds} seeds, {played} terms of {term} turns)")
        print(f"{'plan':<10} " + " ".join(f"{f'election {n}':>17}" for n in range(1, played + 1))
              + f" {'rise':>6} {'debt x':>6} {'worst':>5}")
        junk, junk_lost = 0, 0
        for key in [k for k in order if k[0] == folder]:
            plan = key[1]
            runs = games[key]
            where = f"{folder} {plan}"
            cells = []
            for n in range(played):
                held = [g.elections[n] for g in runs if len(g.elections) > n]
                won = sum(e[1] for e in held)
                cells.append(f"{won:>2}/{len(held):<2} {spread([e[2] for e in held]):>11}")
            # The rise from the second election to the last, in the games that held both.
            rises = [g.elections[played - 1][2] - g.elections[1][2]
                     for g in runs if played > 2 and len(g.elections) >= played]
            kept = sum(r <= RISE_MAX for r in rises)
            growth = median([g.debt[g.last] / g.debt[1] for g in runs
                             if g.debt.get(1, 0) > 0 and g.last in g.debt])
            winning = [RATINGS.index(g.rating[t]) for g in runs for t, won, _ in g.elections
                       if won and g.rating.get(t) in RATINGS]
            rise_text = f"{kept}/{len(rises)}" if rises else "-"
            print(f"{plan:<10} " + " ".join(cells) + f" {rise_text:>6} {growth:>6.1f} "
                  f"{RATINGS[max(winning)] if winning else '-':>5}")

            shares = [e[2] for g in runs for e in g.elections]
            outside = [v for v in shares if not SHARE_LOW <= v <= SHARE_HIGH]
            if outside:
                failures.append(f"{where}: {len(outside)} of {len(shares)} elections outside "
                                f"{SHARE_LOW:.0f}-{SHARE_HIGH:.0f} % of the votes cast "
                                f"(lowest {min(shares):.1f}, highest {max(shares):.1f})")
            if rises and kept < RISE_KEPT * len(rises):
                failures.append(f"{where}: the share rises more than {RISE_MAX:.0f} points from the second "
                                f"election to the last in {len(rises) - kept} of {len(rises)} games")
            for g in runs:
                for won, on_junk in g.junk_terms():
                    junk += on_junk
                    junk_lost += on_junk and not won
            failures += played_as_written(where, runs)
        print(f"terms spent wholly on a {' or '.join(JUNK)} rating: {junk}, their election lost: {junk_lost}")
        if junk and junk_lost < JUNK_LOSES * junk:
            failures.append(f"{folder}: {junk - junk_lost} of {junk} terms spent on a "
                            f"{' or '.join(JUNK)} rating win their election")
    print("\nelection n: won/held and the median (lowest-highest) share of the votes cast; rise: games whose")
    print(f"share at the last election is at most {RISE_MAX:.0f} points above the second / games holding both;")
    print("debt x: median debt at the end over the debt at turn 1; worst: worst credit rating at a won election.")
    return failures


def main():
    args = sys.argv[1:]
    long = args[0] == "--long"
    if long:
        args = args[1:]
    games = defaultdict(list)  # (folder, plan) -> [Game]
    order = []
    terms = {}  # folder -> (turns a term, terms played)
    with open(args[0]) as f:
        for line in f:
            folder, _, plan, _, seed, turns, term, _ = line.split()
            key = (folder, plan)
            if key not in games:
                order.append(key)
            terms[folder] = (int(term), int(turns) // int(term))
            games[key].append(Game(f"{args[1]}/{folder}_{plan}_{seed}.txt"))

    failures = (long_terms if long else first_term)(games, order, terms)
    if failures:
        print("\naims not met:")
        for failure in failures:
            print("  " + failure)
    else:
        print("\nevery aim is met")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
