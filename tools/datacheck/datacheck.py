#!/usr/bin/env python3
"""Checks the game data for what can be verified without the game's own loaders.

Usage: tools/datacheck/datacheck.py [DATA_FOLDER]   (default: the repository's data/)

Checks encodings and the bytes the fonts can draw, line lengths, equations, that every neuron
named in a connection cell, script or mission exists, that neuron names are unique across
tables, the names the code requires, the tuning constants and their constraints, the
translation table and its numbered sections, missions and their names files, and the lengths
of the saved-game lines the data decides. Prints one line per problem and exits with 1 when
there is any.
"""
import glob
import os
import re
import sys

# Bytes the bitmap fonts draw: printable ASCII except "}" and "~" (their glyph cells hold the
# pound sign and the percent sign), the typographic apostrophe, and the accented letters of
# the font's exception table.
FONT_EXTRA = bytes([0x80, 0x8C, 0x92, 0x9C, 0x9F, 0xA3, 0xC0, 0xC2, 0xC4, 0xC6, 0xC7, 0xC8,
                    0xC9, 0xCA, 0xCB, 0xCE, 0xCF, 0xD4, 0xD6, 0xD9, 0xDB, 0xDC, 0xDF, 0xE0,
                    0xE2, 0xE4, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4, 0xF6,
                    0xF9, 0xFB, 0xFC, 0xFF])
ALLOWED = set(range(0x20, 0x7D)) | set(FONT_EXTRA) | {0x0A, 0x0D}

TABLE_LINE_MAX = 4095     # spreadsheet line buffer
INI_LINE_MAX = 2047       # ini and script line buffer
EQUATION_MAX = 31         # counted characters of an equation
ELEMENT_MAX = 15          # characters of one equation element
SAVE_LINE_MAX = 1023      # one key line of a saved game
STRINGS_SECTION_MAX = 100000  # well under the translation table's 128000-byte buffer
MAX_POLICY_GROUPS = 20    # a new game appoints 20 ministers
NAMES_MIN = {"maleforenames": 60, "femaleforenames": 60, "surnames": 80}

GLOBALS = ["_global_socialism", "_global_liberalism", "_security_", "_winning_",
           "_effectivedebt_", "_globaleconomy_", "_global_interest_rates_", "_year"]

REQUIRED_STATS = ["GDP", "Health", "Education", "Unemployment", "CrimeRate", "PovertyRate",
                  "_LowIncome", "_MiddleIncome", "_HighIncome"]
CALCULATED_GROUPS = ["Poor", "MiddleIncome", "Wealthy", "Socialist", "Capitalist", "Liberal",
                     "Conservatives"]
REQUIRED_GROUPS = CALCULATED_GROUPS + ["Young", "Retired", "_All_"]
REQUIRED_EVENTS = ["_MinisterialResignation", "CreditRatingUpgraded", "CreditRatingDowngraded"]
REQUIRED_SCRIPTS = ["fire_minister.txt", "reshuffle.txt", "minister_resigns.txt"]
SCRIPT_COMMANDS = {"SpendAdjusted", "PlaySound", "CreateGrudge", "TriggerEvent", "GameOver",
                   "ClearHighlights", "Highlight", "WaitFor", "WaitForButton",
                   "DisableFeature", "EnableFeature", "AddAllowedButton",
                   "ClearAllowedButtons", "QuitTutorial"}

# The tuning constants the code reads: the one list in the game's source, shared with the
# code and its tests.
TUNING_KEYS_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game",
                                  "src", "sim", "SIM_TuningKeys.h")


def read_tuning_keys(path=TUNING_KEYS_HEADER):
    with open(path, encoding="ascii") as f:
        text = f.read()
    body = re.search(r"kTuningKeys\[\]\s*=\s*\{(.*?)\};", text, re.S)
    if not body:
        raise SystemExit("%s: no kTuningKeys list" % path)
    return re.findall(r'"([A-Z0-9_]+)"', body.group(1))


SIMCONFIG_KEYS = read_tuning_keys()

# Keys of section "strings" that the program looks up by name.
STRING_KEYS = """GLOBALSOCIALISM GLOBALLIBERALISM GLOBALECONOMY POLICY_COST_INBRACKETS
POLICY_INCOME_INBRACKETS VOTERGROUP_CYNICISM VOTER_GROUP_PERC_EXP VOTER_GROUP_MEMBERSHIP_EXP
VOTER_GROUP_INCOME_EXP COMPLACENCY CR_AAA CR_AA CR_A CR_BBB CR_BB CR_B CR_CCC CR_CC CR_C
MINISTER_RESIGNS_GUINAME MINISTER_RESIGNS_DESCRIPTION MINISTER_RESIGNS_HAPPY
MINISTER_RESIGNS_GRUDGE_NAME MINISTER_FIRED_GRUDGE_NAME REPORT_ECONOMY_TITLE REPORT_BUDGET_TITLE
REPORT_POLLS_TITLE REPORT_ELECTION_TITLE REPORT_INTEL_TITLE REPORT_CABINET_TITLE
REPORT_ELECTION_PARTYS_SIMILAR REPORT_ELECTION_OPP_BIGGERPARTY REPORT_ELECTION_PLAYER_BIGGERPARTY
CABINET_REPORT_LOYALTY CABINET_REPORT_EFFECTIVE CABINET_REPORT_ANGRY CLICK_TO_CONTINUE
DILEMMA_EXPLANATION NEXTTURN_SITSTART_DESC NEXTTURN_SITEND_DESC MINISTER_MESSAGE
MINISTER_MESSAGE_TEXT ATTACKDIALOG_FINISH ATTACKDIALOG_FINISH_TOOLTIP KILLED_OK KILLED_OK_TT
MANAGE_CABINET CPANEL_SECURITY_TT CPANEL_POLLS_TT CPANEL_FINANCE_TT CPANEL_POLICIES_TT
CPANEL_ACHIEVEMENTS_TT CPANEL_CABINET_TT CPANEL_OPTIONS_TT CPANEL_PARTIES_TT CPANEL_REPORT_TT
CPANEL_NEXTTURN_DIL_TT CPANEL_NEXTTURN_CAB_TT CPANEL_NEXTTURN_TT TOOLTIP_TIMELINE TIMELINE_TURNS
QUARTERLY_REPORT QUARTERLY_REPORT_DESC NEXT_TURN_CONTINUE NEXT_TURN_CONTINUE_TT
DILEMMA_OPTION_SELECT DILEMMA_OPTION_SELECT_TOOLTIP INTEL_GROUPNAME INTEL_MEMBERSHIP
INTEL_THREAT INTEL_TITLE INTEL_EFFECTIVENESS INTEL_MEMBERSHIP_MINIMAL EFFECTSRIP_CURRENT
EFFECTSTRIP_FINAL GUI_INERTIA_TOOLTIP SIMVALUE_GRAPH_TITLE SIMVALUE_INFLUENCES SIMVALUE_EFFECTS
SITUATION_GRAPH_TITLE SITUATION_VALUE SITUATION_START SITUATION_STOP SITUATION_COST
SITUATION_INFLUENCES SITUATION_EFFECTS TUTORIAL_NEXT TUTORIAL_QUIT POLICY_APPLY_BUTTON
POLICY_CANCEL_BUTTON POLICY_REVERT_BUTTON INSUFFICIENT_POLITICAL_CAPITAL_TITLE
INSUFFICIENT_POLITICAL_CAPITAL_TEXT CONFIRM_POLICYCHANGE_TEXT CONFIRM_POLICYCHANGE_TITLE
CONFIRM_POLICYCANCEL_TEXT CONFIRM_POLICYCANCEL_TITLE TOOLTIP_SLIDER POLICY_DELAY_TOOLTIP
POLICY_DELAY_LINE1 POLICY_DELAY_LINE2 POLICY_IMPLEMENTATION COST INCOME POLICYSLIDER_TURN
POLICY_COST_BUT POLICY_COST_BUT_TT POLICY_INCOME_BUT POLICY_INCOME_BUT_TT POLICY_INCOME_HISTORY
POLICY_COST_HISTORY POLICY_COST_INFLUENCES GUI_POLICYSUMMARY_EFFECTIVENESS
POLICY_MINISTER_INCOME POLICY_MINISTER_COST MINISTER_EFFECT_IMPACT MINISTER_IMP_IMPACT
GUI_POLICYSUMMARY_MINISTER GUI_POLICYSUMMARY_NOMINISTER POLICY_POPULARITY POLICY_POPULARITY_EST
RESTRICTPOWER_RAISE RESTRICTPOWER_LOWER RESTRICTPOWER_CANCEL RESTRICTPOWER_FREE
POLICY_POLITICAL_CAPITAL NEWPOLICIES_TITLE NEWPOLICY_IMPLEMENTATION NEWPOLICY_CAPITAL
NEWPOLICY_QUARTERS NEWPOLICY_COSTS NEWPOLICY_INCOME NEWPOLICY_BUTTON_IMPLEMENT
NEWPOLICY_BUTTON_CANTIMPLEMENT NEWPOLICY_NONE FINANCE_EXPENSES_TAB FINANCE_INCOME_TAB
FINANCE_CHART_TAB DEBT_INTEREST DEBT_INTEREST2 GRAPH_OTHER GOVERNMENT_BORROWING OTHER FIN_DEBT
FIN_RESERVES FIN_INCOME FIN_EXPENDITURE FIN_GLOBALECONOMY FIN_INTEREST_RATE FIN_GDP
FIN_CREDITRATING FIN_INTERESTRATE FIN_RATIO QTR FINANCE_SUMMARY_INCOME
FINANCE_SUMMARY_EXPENDITURE FINANCE_SUMMARY_SURPLUS FINANCE_SUMMARY_DEFICIT FINANCE_SUMMARY_DEBT
FINANCE_SUMMARY_RESERVES FINANCE_SUMMARY_TOOLTIP CABCAP_TITLE CABCAP_DESC CABCAP_PERTURN
CABCAP_CURRENT CABCAP_MAX CAB_SHOWPOT CABINET_RESHUFFLE CABINET_RESHUFFLE_CAPITAL
CABINET_RESHUFFLE_TT CABSEL_DESIRED CABSEL_CAPITAL CABSEL_LOYALTY CABSEL_EXPERIENCE
CABSEL_SYMPATHIES CABSEL_NAME CABSEL_EFFECTIVENESS CABINET_HIRE CABINET_FIRE
CABINET_FIRE_CAPITAL POTENTIAL_MINISTERS NEW_MINISTER_TITLE MINISTER_WARNING_TITLE
MINISTER_WARNING_LOYALTY MINISTER_LOW_LOYALTY_DIALOG MINISTER_LOW_LOYALTY_HAPPY
POLITICAL_CAPITAL_TOOLTIP PARTY_MANAGER_TITLE PARTY_TURNOUT_ENCOURAGEMENT
PARTY_CHART_TITLE_PLAYER PARTY_CHART_TITLE_OPPOSITION PARTY_MEMBERS PARTY_ACTIVISTS
ELECTION_RESULTS ELECTION_COUNT ELECTION_BREAKDOWN POLLS_BUT_CHANGES ELECTION_STARTCOUNT_BUTTON
ELECTION_WON_BUTTON ELECTION_LOST_BUTTON ELECTION_WON_LAST_TERM RESULTS_PLAYER_ACTIVIST
RESULTS_OPP_ACTIVIST RESULTS_PLAYER_TURNOUT RESULTS_OPPOSITION_TURNOUT ELECTION_RESULTS_PLAYER
ELECTION_RESULTS_OPPOSITION ELECTION_RESULTS_ABSENT ELECTION_SHAREOFVOTE POSTELECTION_TURNOUT
VOTDET_SUMMARY VOTDET_FOCUSGROUP VOTE_INTENT_DESC VOTE_INTENT_CURR VOTE_INTENT_PEAK
VOTE_INTENT_TITLE VOTING_INTENTIONS_POLLS VDG_HAPPINESS VDG_MEMBERSHIP VDG_INCOME
VOTER_SYMPATHETIC_MINISTER VOTER_DETAILS_INFLUENCES VOTER_DETAILS_MEMBERSHIP_INF
VOTER_DETAILS_INCOME_INF VOTTYPE_PERCENTAGE VOTTYPE_OPINION VOTTYPE_CYNICISM
POLLS_BUT_VOTERTYPES POLLS_BUT_FOCUSGROUP POLLS_BUT_POLICIES GUI_POLLSBAR_POPULARITY
GUI_POLLSBAR_TOOLTIP GUI_POLLS_POLLING GUI_POLLS_KEY GUI_POLLS_POLICIES POLLSPOPULARITY
GUI_POLLS_CHANGES_TITLE GUI_POLLS_CHANGES_DESC POLLS_FOCUSGROUP_POPULATE GUI_FOCUSGROUP_TITLE
FOCUS_GROUP_INFLUENCES FOCUS_GROUP_OPINIONS GUI_VOTER_NAME GUI_VOTER_OPINION GUI_VOTER_PARTY
GUI_VOTER_PARTY_NONE GUI_VOTER_VOTECHANCE GUI_VOTER_INCOME GUI_VOTER_PRESSUREGROUP
GUI_FOCUSGROUP_APPROVAL MAINMENU_NEWGAME MAINMENU_NEWGAME_TT MAINMENU_LOADGAME
MAINMENU_LOADGAME_TT MAINMENU_OPTIONS MAINMENU_OPTIONS_TT MAINMENU_WEB MAINMENU_WEB_TT
MAINMENU_COMPASS MAINMENU_COMPASS_TT MAINMENU_MODS MAINMENU_MODS_TT MAINMENU_HELP
MAINMENU_HELP_TT MAINMENU_QUIT MAINMENU_QUIT_TT MAINMENU_CREDITS SPLASH_TEXT CONFIRM_OK
CONFIRM_CANCEL GUI_PLEASEWAIT FILEOPEN_FILENAME FILE_OPEN FILE_OPEN_TOOLTIP OPTIONS_TITLE
OPTIONS_SFX OPTIONS_SFX_TT OPTIONS_MUSIC OPTIONS_MUSIC_TT OPTIONS_MASTERVOLUME
OPTIONS_MASTERVOLUME_TT OPTIONS_DILEMMAS OPTIONS_DILEMMAS_TT OPTIONS_ASSASSINATIONS
OPTIONS_ASSASSINATIONS_TT OPTIONS_RANDOMSTART OPTIONS_RANDOMSTART_TT OPTIONS_POLITICAL_CAPITAL
OPTIONS_POLITICAL_CAPITAL_TT OPTIONS_HONEYMOON OPTIONS_HONEYMOON_TT OPTIONS_AUTOSAVE
OPTIONS_AUTOSAVE_TT OPTIONS_TRANSITIONS OPTIONS_TRANSITIONS_TT OPTIONS_LEADERBOARDS
OPTIONS_LEADERBOARDS_TT OPTIONS_RESET_TUTORIAL OPTIONS_APPLY_CHANGES OPTIONS_APPLY_CHANGES_TT
OPTIONS_FULLSCREEN OPTIONS_FULLSCREEN_TT OPTIONS_QUIT OPTIONS_QUIT_TT OPTIONS_SAVE
OPTIONS_SAVE_TT GUI_INGAMEOPTIONS_TITLE GUI_SAVEGAME_TITLE CONFIRM_OVERWRITE_SAVE
CONFIRM_OVERWRITE_SAVE_TEXT MISSION_DETAILS_PLAY MISSION_DETAILS_PLAY_TT CUSTOMISE_PLAYER_PARTY
CUSTOMISE_OPP_PARTY CUSTOMISE_TERM_LENGTH CUSTOMISE_TERM_LIMIT NOLIMIT CUST_OPTION_HURRICANES
CUST_OPTION_EARTHQUAKES CUST_OPTION_COMPULSORY_VOTING CUST_OPTION_MONARCHY
CUST_OPTIONS_DIFFICULTY CUST_OPTIONS_APATHY CUST_OPTIONS_SOCIAL CUST_OPTIONS_LIBERAL START_DIALOG
START_DIALOG_OK NEWGAME_BRIEFING MODS_TITLE MODS_WEBSITE OPEN_GAME_FOLDER MOD_STATUS_ENABLED
MOD_STATUS_DISABLED MODDETAILS_AUTHOR MODDETAILS_STATUS MOD_ENABLE MOD_DISABLE MOD_UNINSTALL
ACHIEVEMENTS_PROGRESS ACHIEVEMENTS_TITLE ACHIEVEMENT_UNLOCKED COMPASS_TITLE COMPASS_SOCIALIST
COMPASS_CAPITALIST COMPASS_LIBERAL COMPASS_CONSERVATIVE COMPASS_DESCRIPTION
COMPASS_DESCRIPTION_STEAM COMPASS_CLEAR_BUTTON COMPASS_CLEAR_BUTTON_TT COMPASS_LOCAL_BUTTON
COMPASS_LOCAL_BUTTON_TT COMPASS_STEAM_BUTTON COMPASS_STEAM_BUTTON_TT COMPASS_CLEAR_TEXT
COMPASS_CLEAR_TITLE COMPASS_SOCIALISM COMPASS_CAPITALISM COMPASS_LIBERALISM
COMPASS_CONSERVATISM COMPASS_TURN PLEASEWAIT_CHECKINGUPDATES PLEASEWAIT_NEWPATCH
PATCH_FOUND_MESSAGE PATCH_FOUND_TITLE""".split()

# Tokens a text must carry for the code that fills it.
STRING_TOKENS = {
    "MINISTER_RESIGNS_GUINAME": ["<JOBTITLE>"],
    "MINISTER_RESIGNS_DESCRIPTION": ["<FULLNAME>"],
    "MINISTER_RESIGNS_HAPPY": ["<FULLNAME>"],
    "MINISTER_RESIGNS_GRUDGE_NAME": ["<NAME>"],
    "MINISTER_FIRED_GRUDGE_NAME": ["<NAME>"],
    "MINISTER_MESSAGE": ["<NAME>"],
    "CABINET_REPORT_LOYALTY": ["<LOYALTY>"],
    "CABINET_REPORT_EFFECTIVE": ["<EFFECTIVE>"],
    "DEBT_INTEREST": ["<DEBT>"],
    "NEW_MINISTER_TITLE": ["<JOB>"],
    "ELECTION_SHAREOFVOTE": ["<SHARE>"],
    "POSTELECTION_TURNOUT": ["<SHARE>"],
    "NEWGAME_BRIEFING": ["<JOBTITLE>"],
}

# Numbered sections: name -> a token every entry must carry (or None).
NUMBERED = {
    "REPORT_SUMMARYCREDITRATING": "<RATING>",
    "REPORT_SUMMARY_DEFICIT_SMALL": None,
    "REPORT_SUMMARY_DEFICIT": "<DEFICIT>",
    "REPORT_SUMMARY_SURPLUS_SMALL": None,
    "REPORT_SUMMARY_SURPLUS": "<SURPLUS>",
    "REPORT_SUMMARY_LOWAPPROVAL": "<PERCENT>",
    "REPORT_SUMMARY_HIGHAPPROVAL": "<PERCENT>",
    "REPORT_SUMMARY_AVERAGEAPPROVAL": "<PERCENT>",
    "report_global_economy": None,
    "report_election_time": None,
    "minister_loyalty": None,
    "minister_effectiveness": None,
    "security effectiveness": None,
    "opinion_of_government": None,
    "cynicism": None,
}

MISSION_KEYS = ["name", "guiname", "description", "details_image", "flag", "jobtitle", "GUID",
                "currency", "population", "economic_cycle_start", "min_income", "max_income",
                "min_gdp", "max_gdp", "wealth_mod", "starting_debt", "apathy", "names_file",
                "term_length", "max_terms"]


# ------------------------------------------------------------------ happenings content
# Rules for the events, dilemmas, attacks and achievements that the loaders alone do not enforce.
GAME_OPTIONS = {"HURRICANES", "EARTHQUAKES", "MONARCHY", "COMPULSORY_VOTING"}
EVENT_KEYS = {"Name", "GUIName", "Description", "Texture", "GUISound", "OnImplement", "MinimumTurn", "Type"}
ATTACK_TYPES = ("PLOT", "ASSASSINATION", "ACTION")
# Achievements the code unlocks by name; their condition must never hold by itself.
CODE_ACHIEVEMENTS = ["electoralsuccess", "landslide", "legitimateruler", "divisiveruler", "flipflops"]
SPECIAL_CONDITIONS = {"*ONEPARTYSTATE", "*SURVIVOR", "*SOVEREIGNWEALTH", "*ELDERSTATESMAN",
                      "*FILLIBUSTER", "*WORLDSTAGE", "*POPULARLEADER", "*CABINETGOVERNMENT",
                      "*BALANCEDBUDGET"}
NEVER_HOLDS = "*UNLOCKEDINPLAY"  # a special target the game does not know: it never holds
HISTORY_TURNS = 33

class Checker:
    def __init__(self, data):
        self.data = os.path.abspath(data)
        self.root = os.path.dirname(self.data)  # the working folder the game runs in
        self.problems = []
        self.neurons = {}        # every neuron name -> where it comes from
        self.recalculated = set()  # neurons in the simulation's own list (grudge targets)
        self.counts = {}

    # ---------------------------------------------------------------- helpers
    def fail(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    def rel(self, path):
        return os.path.relpath(path, self.root)

    def path(self, rel):
        return os.path.join(self.data, rel)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def lines(self, path):
        data = self.read(path)
        return data.decode("cp1252", errors="replace").replace("\r\n", "\n").split("\n")

    def add_neuron(self, name, where, recalculated=True):
        if name in self.neurons:
            self.fail(where, "neuron name %r already used by %s" % (name, self.neurons[name]))
        else:
            self.neurons[name] = where
        if recalculated:
            self.recalculated.add(name)

    @staticmethod
    def cells(line, sep=","):
        """The cell reader: double quotes group, are dropped, and cannot be escaped."""
        out, cur, quoted = [], "", False
        for ch in line:
            if ch == '"':
                quoted = not quoted
            elif ch == sep and not quoted:
                out.append(cur.rstrip(" \r\n"))
                cur = ""
            else:
                cur += ch
        out.append(cur.rstrip(" \r\n"))
        return out

    def table(self, rel):
        """The "#" rows of a spreadsheet file, as lists of cells."""
        path = self.path(rel)
        if not os.path.isfile(path):
            self.fail(rel, "missing")
            return []
        rows = []
        for n, line in enumerate(self.lines(path), 1):
            if len(line.encode("cp1252", errors="replace")) > TABLE_LINE_MAX:
                self.fail("data/%s:%d" % (rel, n), "line longer than %d bytes" % TABLE_LINE_MAX)
            if line.startswith("#"):
                if line.count('"') % 2:
                    self.fail("data/%s:%d" % (rel, n), "unbalanced double quotes")
                rows.append(("data/%s:%d" % (rel, n), self.cells(line)))
        return rows

    def ini(self, path, where=None):
        """Sections of an ini file as the game's ini reader sees them: lists of (key, value)."""
        where = where or self.rel(path)
        sections, order, cur = {}, [], None
        for n, line in enumerate(self.lines(path), 1):
            if len(line) > INI_LINE_MAX:
                self.fail("%s:%d" % (where, n), "line longer than %d characters" % INI_LINE_MAX)
            if line.startswith("["):
                name = line.rstrip()
                if name.endswith("]"):
                    cur = name[1:-1]
                    if cur not in sections:
                        sections[cur] = []
                        order.append(cur)
                else:
                    cur = None
                continue
            if cur is None:
                continue
            if "=" in line:
                k, v = line.split("=", 1)
                k, v = k.strip(), v.strip()
                if v.startswith('"'):
                    rest = v[1:]
                    v = rest[:rest.rfind('"')] if '"' in rest else rest
            else:
                k, v = line.lstrip(), ""
            if not k or k.startswith("/"):
                continue
            sections[cur].append((k, v, n))
        return sections, order

    @staticmethod
    def first(entries, key, default=None):
        for k, v, _ in entries:
            if k == key:
                return v
        return default

    # ---------------------------------------------------------------- bytes
    def check_bytes(self):
        skip = {os.path.join(self.data, d) for d in ("shaders", "fonts", "bitmaps")}
        for dirpath, dirnames, files in os.walk(self.data):
            if any(dirpath == s or dirpath.startswith(s + os.sep) for s in skip):
                continue
            for f in files:
                if not f.lower().endswith((".txt", ".csv", ".ini")):
                    continue
                path = os.path.join(dirpath, f)
                data = self.read(path)
                where = self.rel(path)
                if data.startswith(b"\xef\xbb\xbf"):
                    self.fail(where, "starts with a UTF-8 byte-order mark")
                for n, line in enumerate(data.split(b"\n"), 1):
                    bad = sorted({b for b in line if b not in ALLOWED})
                    if bad:
                        self.fail("%s:%d" % (where, n), "bytes the fonts cannot draw: %s"
                                  % " ".join("0x%02X" % b for b in bad))

    # ---------------------------------------------------------------- equations and cells
    def equation(self, where, text):
        f = "".join(ch for ch in text if ch not in " ()")
        if len(f) > EQUATION_MAX:
            self.fail(where, "equation %r longer than %d characters" % (text, EQUATION_MAX))
            return
        if not f or not (f[0].isdigit() or f[0] in "+-"):
            self.fail(where, "equation %r must start with a digit or a sign" % text)
            return
        elems, ops, cur = [], [], ""
        for ch in f:
            if ch in "+-*/^" and cur:
                elems.append(cur)
                ops.append(ch)
                cur = ""
            else:
                cur += ch
        elems.append(cur)
        if len(elems) not in (3, 4):
            self.fail(where, "equation %r has %d elements, not 3 or 4" % (text, len(elems)))
        for e in elems:
            if len(e) > ELEMENT_MAX:
                self.fail(where, "equation element %r longer than %d characters" % (e, ELEMENT_MAX))
            if e == "x" or all(c in "0123456789+-." for c in e):
                if e not in ("x",) and e.count(".") > 1:
                    self.fail(where, "bad number %r in equation" % e)
                continue
            if e not in self.neurons:
                self.fail(where, "equation names unknown neuron %r" % e)

    def inertia(self, where, text):
        if text == "":
            return
        if not re.fullmatch(r"-?\d+", text.strip()) or not 0 <= int(text) <= 32:
            self.fail(where, "inertia %r is not a whole number of turns from 0 to 32" % text)

    def input_cell(self, where, cell):
        if "," not in cell:
            return
        parts = self.cells(cell)
        head = parts[0]
        if head == "_random_":
            if len(parts) != 3 or not all(self.is_float(p) for p in parts[1:]):
                self.fail(where, "random cell %r needs a lower and an upper bound" % cell)
        elif head == "_default_":
            if len(parts) != 2 or not self.is_float(parts[1]):
                self.fail(where, "default cell %r needs one number" % cell)
        elif head == "_prereq_":
            if len(parts) != 2 or parts[1] not in self.neurons:
                self.fail(where, "prerequisite %r names no neuron" % cell)
        else:
            self.effect_cell(where, cell, "host")

    def effect_cell(self, where, cell, role="target"):
        if "," not in cell:
            return
        parts = self.cells(cell)
        if parts[0] not in self.neurons:
            self.fail(where, "%s %r of cell %r is not a neuron" % (role, parts[0], cell))
        if len(parts) < 2 or len(parts) > 3:
            self.fail(where, "cell %r is not name,equation[,inertia]" % cell)
            return
        self.equation(where, parts[1])
        if len(parts) == 3:
            self.inertia(where, parts[2])

    @staticmethod
    def is_float(text):
        try:
            float(text)
            return True
        except ValueError:
            return False

    # ---------------------------------------------------------------- scripts
    def script(self, where, text):
        """Checks a script (its text, or the file it names); returns its grudge targets."""
        if ".txt" in text:
            path = os.path.join(self.root, text.replace("\\", "/"))
            if not os.path.isfile(path):
                self.fail(where, "script file %r not found" % text)
                return []
            text = "".join(l.rstrip(" \r\n") for l in self.lines(path))
        targets = []
        pieces = self.cells(text, ";") if text else []
        if pieces and pieces[-1] == "":
            pieces = pieces[:-1]
        for ins in pieces:
            name = ins.split("(", 1)[0]
            if name not in SCRIPT_COMMANDS:
                self.fail(where, "unknown script command %r" % name)
                continue
            args = ins[ins.find("(") + 1:ins.rfind(")")] if "(" in ins else ""
            args = self.cells(args) if args else []
            if name == "CreateGrudge":
                if len(args) != 5:
                    self.fail(where, "CreateGrudge needs five arguments: %r" % ins)
                    continue
                if args[2] not in self.recalculated:
                    self.fail(where, "grudge target %r is not a simulated neuron" % args[2])
                if not self.is_float(args[3]) or not self.is_float(args[4]):
                    self.fail(where, "grudge value and decay must be numbers: %r" % ins)
                elif 0 < abs(float(args[3])) < 0.01:
                    self.fail(where, "grudge value %s is removed at once" % args[3])
                targets.append(args[2])
            elif name == "TriggerEvent" and args and args[0] not in self.event_names:
                self.fail(where, "TriggerEvent names unknown event %r" % args[0])
            elif name == "SpendAdjusted" and (not args or not re.fullmatch(r"-?\d+", args[0])):
                self.fail(where, "SpendAdjusted needs a whole amount: %r" % ins)
        return targets

    def targets_line(self, where, targets):
        # A change record's targets are saved on one line: "name," per target.
        if sum(len(t) + 1 for t in targets) > SAVE_LINE_MAX:
            self.fail(where, "its targets make a saved-game line longer than %d" % SAVE_LINE_MAX)

    # ---------------------------------------------------------------- the tables
    def load_names(self):
        for g in GLOBALS:
            self.add_neuron(g, "the simulation's globals")
        self.groups = {}
        for where, c in self.table("simulation/policygroups.csv"):
            self.groups[c[1]] = (where, c)
        self.sliders = {}
        for where, c in self.table("simulation/sliders.csv"):
            if len("".join(c)) < 2:
                continue
            if c[1] in self.sliders:
                self.fail(where, "slider configuration %r defined twice" % c[1])
            self.sliders[c[1]] = (where, c)
        self.policies = self.table("simulation/policies.csv")
        for where, c in self.policies:
            name = c[1]
            for n in (name, name + "_input", name + "_cost", name + "_income"):
                self.add_neuron(n, where)
        self.stats = self.table("simulation/simulation.csv")
        for where, c in self.stats:
            self.add_neuron(c[1], where)
        self.situations = self.table("simulation/situations.csv")
        for where, c in self.situations:
            self.add_neuron(c[1], where)
        self.votertypes = self.table("simulation/votertypes.csv")
        self.group_names = []
        for where, c in self.votertypes:
            name = c[1]
            self.group_names.append(name)
            self.add_neuron(name, where)
            for suffix in ("_freq", "_income", "_cynicism"):
                self.add_neuron(name + suffix, where)
            self.add_neuron(name + "_perc", where, recalculated=False)
        self.events = []
        self.event_names = set()
        for path in sorted(glob.glob(self.path("simulation/events/*.txt"))):
            secs, _ = self.ini(path)
            name = self.first(secs.get("config", []), "Name", "")
            self.events.append((path, secs))
            self.event_names.add(name)
            self.add_neuron(name, self.rel(path))
        self.dilemmas = []
        for path in sorted(glob.glob(self.path("simulation/dilemmas/*.txt"))):
            secs, order = self.ini(path)
            self.dilemmas.append((path, secs, order))
            self.add_neuron(self.first(secs.get("dilemma", []), "name", ""), self.rel(path))

    def check_policy_groups(self):
        if not 1 <= len(self.groups) <= MAX_POLICY_GROUPS:
            self.fail("data/simulation/policygroups.csv", "%d policy groups; a game needs 1 to %d"
                      % (len(self.groups), MAX_POLICY_GROUPS))
        covered = 0.0
        for name, (where, c) in self.groups.items():
            if len(c) < 7:
                self.fail(where, "needs name, two angles, a texture and its size")
                continue
            start, end = float(c[2]) % 360, float(c[3]) % 360
            covered += (end - start) % 360 or 360
            if int(c[5]) <= 0 or int(c[6]) <= 0:
                self.fail(where, "sector texture size must be above 0")
            for key in ("POLICY_NAME_" + name, "GUI_CABINET_" + name):
                if key not in self.strings:
                    self.fail(where, "translation key %s missing" % key)
        if self.groups and abs(covered - 360) > 0.01:
            self.fail("data/simulation/policygroups.csv", "sectors cover %.1f degrees, not 360" % covered)

    def check_sliders(self):
        for name, (where, c) in self.sliders.items():
            if c[2] == "DISCRETE":
                texts = [t for t in c[4:] if t]
                if not re.fullmatch(r"\d+", c[3]) or int(c[3]) < 2:
                    self.fail(where, "a notched slider needs 2 or more notches")
                elif len(texts) != int(c[3]):
                    self.fail(where, "%s notches but %d texts" % (c[3], len(texts)))
            elif c[2] == "PERCENTAGE":
                if len(c) < 5 or not self.is_float(c[3]) or not self.is_float(c[4]) \
                        or float(c[3]) >= float(c[4]):
                    self.fail(where, "a percentage slider needs a minimum below its maximum")
            else:
                self.fail(where, "slider type must be DISCRETE or PERCENTAGE")

    def check_policies(self):
        missions = set(self.missions)
        for where, c in self.policies:
            if len(c) < 19:
                self.fail(where, "row too short")
                continue
            if c[3] not in self.sliders:
                self.fail(where, "slider configuration %r not defined" % c[3])
            if c[10] not in self.groups:
                self.fail(where, "policy group %r not defined" % c[10])
            for f in [f for f in c[5].split(";") if f]:
                if f not in ("UNCANCELLABLE", "MULTIPLYINCOME"):
                    self.fail(where, "unknown flag %r" % f)
            for i in (6, 7, 8, 9, 14):
                if not re.fullmatch(r"\d+", c[i]):
                    self.fail(where, "cell %d must be a whole number" % i)
            if c[14] == "0":
                self.fail(where, "implementation needs at least one turn")
            for i in (11, 12, 15, 16):
                if not self.is_float(c[i]) or float(c[i]) < 0:
                    self.fail(where, "cell %d must be a number of 0 or more" % i)
            for i in (13, 17):
                if len(c[i]) >= 2:
                    for part in c[i].split(";"):
                        self.input_cell(where, part)
            if c[18] != "#Effects":
                self.fail(where, "cell 18 must be #Effects")
            restricted, targets = False, []
            for cell in c[19:]:
                if not cell:
                    continue
                if cell == "#Restricted":
                    restricted = True
                elif restricted:
                    if cell not in missions:
                        self.fail(where, "restricted to unknown mission %r" % cell)
                else:
                    self.effect_cell(where, cell)
                    targets.append(self.cells(cell)[0])
            self.targets_line(where, targets)

    def check_values(self, rows, situation):
        first = 11
        for where, c in rows:
            if len(c) < first:
                self.fail(where, "row too short")
                continue
            group = c[4]
            if group not in self.groups and not (group == "HIDDEN" and not situation):
                self.fail(where, "policy group %r not defined" % group)
            if situation:
                if c[8] not in ("0", "1"):
                    self.fail(where, "good flag must be 0 or 1")
                for i in (9, 10):
                    if not self.is_float(c[i]) or not 0 <= float(c[i]) <= 1:
                        self.fail(where, "thresholds must lie in 0..1")
                for i in (11, 12):
                    if not re.fullmatch(r"\d+", c[i]):
                        self.fail(where, "cost and income must be whole numbers")
            else:
                lo, hi, base = (float(c[i]) if self.is_float(c[i]) else None for i in (6, 7, 5))
                if None in (lo, hi, base) or lo >= hi or not lo <= base <= hi:
                    self.fail(where, "base must lie within a minimum below the maximum")
                if c[8] not in ("HIGHGOOD", "HIGHBAD"):
                    self.fail(where, "direction should be HIGHGOOD or HIGHBAD")
            outputs, targets = False, []
            for cell in c[first:]:
                if not cell:
                    continue
                if cell.startswith("#"):
                    outputs = True
                    continue
                if len(cell) < 3:
                    continue
                if outputs:
                    self.effect_cell(where, cell)
                    targets.append(self.cells(cell)[0])
                else:
                    self.input_cell(where, cell)
            self.targets_line(where, targets)
        names = [c[1] for _, c in rows]
        if not situation:
            for n in REQUIRED_STATS:
                if n not in names:
                    self.fail("data/simulation/simulation.csv", "required statistic %r missing" % n)

    def check_votertypes(self):
        for where, c in self.votertypes:
            if len(c) < 11 or c[10] != "#":
                self.fail(where, "cell 11 must be #")
                continue
            name = c[1]
            if name != "_All_" and (name in CALCULATED_GROUPS) != (c[5].strip() not in ("", "0")):
                self.fail(where, "%s must %sbe marked calculated" %
                          (name, "" if name in CALCULATED_GROUPS else "not "))
            if not self.is_float(c[7]) or not 0 <= float(c[7]) <= 1:
                self.fail(where, "starting percentage must lie in 0..1")
            rgba = self.cells(c[9])
            if len(rgba) != 4 or not all(re.fullmatch(r"\d+", v) and int(v) <= 255 for v in rgba):
                self.fail(where, "colour must be r,g,b,a from 0 to 255")
            for cell in c[11:]:
                if "," in cell:
                    g, amount = self.cells(cell)[:2]
                    if g not in self.group_names or not self.is_float(amount):
                        self.fail(where, "adjustment %r names no voter group" % cell)
        for n in REQUIRED_GROUPS:
            if n not in self.group_names:
                self.fail("data/simulation/votertypes.csv", "required voter group %r missing" % n)
        # Saved games write every group's name and index on one line, and each voter's
        # links as "index = strength," on another.
        hashes = sum(len("%s,%d," % (g, i)) for i, g in enumerate(self.group_names))
        links = sum(len("%d = %f," % (i, 0.5)) for i in range(len(self.group_names)))
        if max(hashes, links) > SAVE_LINE_MAX:
            self.fail("data/simulation/votertypes.csv", "too many voter groups for one saved-game line")

    def check_pressure_groups(self):
        rows = self.table("simulation/pressuregroups.csv")
        protest = {c[1] for _, c in rows if len(c) > 2 and c[2] == "PROTEST"}
        names = set()
        for where, c in rows:
            if len(c) < 15 or c[2] not in ("PROTEST", "EXTREMIST"):
                self.fail(where, "needs 15 cells and the type PROTEST or EXTREMIST")
                continue
            if c[1] in names:
                self.fail(where, "pressure group %r defined twice" % c[1])
            names.add(c[1])
            if c[11] not in self.group_names:
                self.fail(where, "base voter group %r missing" % c[11])
            if not self.is_float(c[6]) or not 0 <= float(c[6]) < 1:
                self.fail(where, "militancy threshold must lie in 0..1 (below 1)")
            if c[2] == "PROTEST":
                for cell in c[14:]:
                    if cell:
                        g = self.cells(cell)
                        if len(g) < 2 or g[0] not in self.group_names or not self.is_float(g[1]):
                            self.fail(where, "influence %r names no voter group" % cell)
            elif c[14] not in protest:
                self.fail(where, "parent %r is not a protest group" % c[14])
        self.counts["protest groups"] = len(protest)
        self.counts["extremist groups"] = len(names) - len(protest)

    def check_happenings(self):
        for path, secs in self.events:
            where = self.rel(path)
            cfg = secs.get("config", [])
            for key in ("Name", "GUIName", "Description"):
                if not self.first(cfg, key):
                    self.fail(where, "%s missing" % key)
            name = self.first(cfg, "Name", "")
            if name in REQUIRED_EVENTS and self.first(cfg, "Type") != "SPECIAL":
                self.fail(where, "%s must be Type = SPECIAL" % name)
            if name == "_MinisterialResignation" and self.first(cfg, "GUIName") != "<dynamic>":
                self.fail(where, "the resignation event's GUIName must be <dynamic>")
            for k, v, n in secs.get("influences", []):
                self.input_cell("%s:%d" % (where, n), v)
            self.targets_line(where, self.script(where, self.first(cfg, "OnImplement", "")))
        for name in REQUIRED_EVENTS:
            if name not in self.event_names:
                self.fail("data/simulation/events", "required event %r missing" % name)
        if not self.dilemmas:
            self.fail("data/simulation/dilemmas", "a new game needs at least one dilemma")
        for path, secs, order in self.dilemmas:
            where = self.rel(path)
            d = secs.get("dilemma", [])
            for key in ("name", "guiname", "description"):
                if not self.first(d, key):
                    self.fail(where, "%s missing" % key)
            desc = self.first(d, "description", "")
            if "<SPENDADJUST" in desc and not re.search(r"<SPENDADJUST.-?\d+>", desc):
                self.fail(where, "spend token must be <SPENDADJUST:amount>")
            for k, v, n in secs.get("influences", []):
                self.input_cell("%s:%d" % (where, n), v)
            options = [s for s in order if "option" in s]
            if len(options) < 2:
                self.fail(where, "a dilemma needs at least two option sections")
            for s in options:
                o = secs[s]
                for key in ("Name", "Description", "OnImplement"):
                    if not self.first(o, key):
                        self.fail(where, "[%s] %s missing" % (s, key))
                self.targets_line(where, self.script("%s [%s]" % (where, s),
                                                     self.first(o, "OnImplement", "")))
        for f in REQUIRED_SCRIPTS:
            rel = "data/simulation/scripts/" + f
            if not os.path.isfile(os.path.join(self.root, rel)):
                self.fail(rel, "missing")
            else:
                self.script(rel, rel)
        for path in sorted(glob.glob(self.path("simulation/attacks/*.txt"))):
            secs, _ = self.ini(path)
            cfg = secs.get("config", [])
            for key in ("OnSuccess", "OnFailure"):
                self.script(self.rel(path), self.first(cfg, key, ""))

    # ---------------------------------------------------------------- happenings content
    def check_happenings_content(self):
        """Events, dilemmas, attacks and achievements: the rules of their own formats."""
        options = set(GAME_OPTIONS)
        for _, secs, _ in self.missions.values():
            options.update(k for k, _, _ in secs.get("options", []))
        for path, secs in self.events:
            where = self.rel(path)
            cfg = secs.get("config", [])
            for k, v, n in cfg:
                if k not in EVENT_KEYS:
                    self.fail("%s:%d" % (where, n), "key %s is read by nothing" % k)
            if not self.first(cfg, "Texture"):
                self.fail(where, "Texture missing (the event window shows a picture)")
            turn = self.first(cfg, "MinimumTurn")
            if turn is not None and not re.fullmatch(r"\d+", turn):
                self.fail(where, "MinimumTurn must be a whole number")
            if self.first(cfg, "Type") not in (None, "", "SPECIAL"):
                self.fail(where, "Type must be SPECIAL or absent")
            for k, _, n in secs.get("prereqs", []):
                if k not in options:
                    self.fail("%s:%d" % (where, n), "prerequisite %r is no game option" % k)
        for path, secs, order in self.dilemmas:
            where = self.rel(path)
            for s in order:
                # Every section whose name holds "option" is read as an option.
                if "option" in s and not re.fullmatch(r"option\d+", s):
                    self.fail(where, "section [%s] would be read as an option" % s)
                elif "option" not in s and s not in ("dilemma", "influences", "prereqs"):
                    self.fail(where, "section [%s] is read by nothing" % s)
            for k, _, n in secs.get("prereqs", []):
                if k not in options:
                    self.fail("%s:%d" % (where, n), "prerequisite %r is no game option" % k)
        self.check_attacks()
        self.check_achievements()

    def check_attacks(self):
        extremists = set()
        path = self.path("simulation/pressuregroups.csv")
        if os.path.isfile(path):
            for line in self.lines(path):
                c = self.cells(line) if line.startswith("#") else []
                if len(c) > 2 and c[2] == "EXTREMIST":
                    extremists.add(c[1])
        attacks = []
        for path in sorted(glob.glob(self.path("simulation/attacks/*.txt"))):
            secs, _ = self.ini(path)
            attacks.append((self.rel(path), secs.get("config", []), secs.get("prereqs", [])))
        names = [self.first(cfg, "Name", "") for _, cfg, _ in attacks]
        kinds = {self.first(cfg, "Name", ""): self.first(cfg, "Type", "") for _, cfg, _ in attacks}
        for where, cfg, prereqs in attacks:
            name = self.first(cfg, "Name", "")
            if not name or names.count(name) > 1:
                self.fail(where, "attack Name missing or used twice")
            for key in ("GUIName", "SuccessText", "protaginist_texture"):
                if not self.first(cfg, key):
                    self.fail(where, "%s missing" % key)
            if self.first(cfg, "UsedBy", "") not in extremists:
                self.fail(where, "UsedBy %r is no extremist group" % self.first(cfg, "UsedBy", ""))
            kind = self.first(cfg, "Type", "")
            if kind not in ATTACK_TYPES:
                self.fail(where, "Type %r is not PLOT, ASSASSINATION or ACTION" % kind)
            for key in ("Cost", "MinStrength", "SuccessChance"):
                if not self.is_float(self.first(cfg, key, "")):
                    self.fail(where, "%s must be a number" % key)
            if self.is_float(self.first(cfg, "SuccessChance", "")) and \
                    not 0 <= float(self.first(cfg, "SuccessChance")) <= 1:
                self.fail(where, "SuccessChance must lie in 0..1")
            if not re.fullmatch(r"\d+", self.first(cfg, "MinSize", "")):
                self.fail(where, "MinSize must be a whole number")
            scripts = self.first(cfg, "OnSuccess", "") + self.first(cfg, "OnFailure", "")
            for target in re.findall(r"GameOver\(([^)]*)\)", scripts):
                if target not in names:
                    self.fail(where, "GameOver names unknown attack %r" % target)
            if kind == "ASSASSINATION" and "GameOver(%s)" % name not in self.first(cfg, "OnSuccess", ""):
                self.fail(where, "an assassination's OnSuccess must run GameOver(%s);" % name)
            for k, _, n in prereqs:
                # Only plots that succeed are logged, so only they can be prerequisites.
                if kinds.get(k) != "PLOT":
                    self.fail("%s:%d" % (where, n), "prerequisite %r is no plot" % k)
        for kind in ATTACK_TYPES:
            if kind not in kinds.values():
                self.fail("data/simulation/attacks", "no attack of type %s" % kind)
        self.counts["attacks"] = len(attacks)

    def check_achievements(self):
        rows = self.table("simulation/achievements.csv")
        policies = {c[1] for _, c in self.policies}
        seen = {}
        for where, c in rows:
            if len(c) < 5 or not all(c[1:5]):
                self.fail(where, "needs a name, a title, an icon and a description")
                continue
            name = c[1]
            if name in seen:
                self.fail(where, "achievement %r repeats %s" % (name, seen[name]))
            seen[name] = where
            conditions = [cell for cell in c[5:] if cell]
            if not conditions:
                self.fail(where, "without a condition it unlocks at the first turn")
            for cell in conditions:
                parts = self.cells(cell)
                target = parts[0]
                if name in CODE_ACHIEVEMENTS:
                    if cell != NEVER_HOLDS:
                        self.fail(where, "the code unlocks %s: its one condition must be %s"
                                  % (name, NEVER_HOLDS))
                    continue
                if target.startswith("*"):
                    if target not in SPECIAL_CONDITIONS:
                        self.fail(where, "special condition %r is unknown (it never holds)" % target)
                    continue
                if len(parts) != 4 or parts[1] not in (">", "<", "!") or \
                        not self.is_float(parts[2]) or not re.fullmatch(r"\d+", parts[3]) or \
                        int(parts[3]) > HISTORY_TURNS:
                    self.fail(where, "condition %r is not target,>|<|!,value,turns" % cell)
                    continue
                if "_perc" in target:
                    if target[:-5] not in self.group_names:
                        self.fail(where, "condition %r names no voter group" % cell)
                elif target not in self.recalculated:
                    self.fail(where, "condition target %r is no simulated neuron" % target)
                elif parts[1] == "!" and target not in policies:
                    self.fail(where, "condition %r: ! tests policies only" % cell)
        for name in CODE_ACHIEVEMENTS:
            if name not in seen:
                self.fail("data/simulation/achievements.csv", "achievement %r missing" % name)
        self.counts["achievements"] = len(rows)

    # ---------------------------------------------------------------- text files
    def load_strings(self):
        path = self.path("strings.ini")
        self.strings = {}
        if not os.path.isfile(path):
            self.fail("data/strings.ini", "missing")
            return
        where = "data/strings.ini"
        section, size, lower = None, 0, {}
        numbered = {}
        for n, line in enumerate(self.lines(path), 1):
            s = line.strip()
            if s.startswith("["):
                section = s[1:-1] if s.endswith("]") else None
                if section != "strings":
                    numbered.setdefault(section, [])
                continue
            if section is None:
                continue
            if section != "strings":
                numbered[section].append((n, line))
                continue
            if not s or s[0] in ";#":
                continue
            if "=" not in s:
                self.fail("%s:%d" % (where, n), "line without a key and a text")
                continue
            k, v = s.split("=", 1)
            k, v = k.strip(), v.strip()
            if k.lower() in lower:
                self.fail("%s:%d" % (where, n), "key %s repeats %s (case is ignored)"
                          % (k, lower[k.lower()]))
            lower[k.lower()] = k
            body = v[1:-1] if len(v) >= 2 and v[0] == v[-1] == '"' else v
            for ch in '"=\\':
                if ch in body:
                    self.fail("%s:%d" % (where, n), "text of %s holds %r, which the table drops"
                              % (k, ch))
            self.strings[k] = body
            size += len(k) + len(v) + 2
        if size > STRINGS_SECTION_MAX:
            self.fail(where, "section strings holds %d bytes; keep it under %d"
                      % (size, STRINGS_SECTION_MAX))
        self.counts["strings bytes"] = size
        for k in STRING_KEYS:
            if k not in self.strings:
                self.fail(where, "key %s missing" % k)
        for k, tokens in STRING_TOKENS.items():
            for t in tokens:
                if t not in self.strings.get(k, t):
                    self.fail(where, "text of %s lacks %s" % (k, t))
        for name, token in list(NUMBERED.items()) + [("loading_messages", None)]:
            if name not in numbered:
                self.fail(where, "numbered section [%s] missing" % name)
                continue
            keys = []
            for n, line in numbered[name]:
                if not line.strip():
                    continue
                k = line.split("=", 1)[0].strip()
                keys.append(k)
                v = line.split("=", 1)[1].strip() if "=" in line else ""
                if token and token not in v:
                    self.fail("%s:%d" % (where, n), "entry of [%s] lacks %s" % (name, token))
            if keys != [str(i) for i in range(len(keys))] or not keys:
                self.fail(where, "keys of [%s] must run 0 to n-1 with no other lines" % name)

    def check_simconfig(self):
        path = self.path("simconfig.txt")
        if not os.path.isfile(path):
            self.fail("data/simconfig.txt", "missing")
            return
        secs, _ = self.ini(path)
        cfg = {}
        for k, v, n in secs.get("config", []):
            if k in cfg:
                self.fail("data/simconfig.txt:%d" % n, "%s given twice" % k)
            if k not in SIMCONFIG_KEYS:
                self.fail("data/simconfig.txt:%d" % n, "%s is read by nothing" % k)
            if not self.is_float(v):
                self.fail("data/simconfig.txt:%d" % n, "%s is not a number" % k)
                continue
            cfg[k] = (float(v), v)
        for k in SIMCONFIG_KEYS:
            if k not in cfg:
                self.fail("data/simconfig.txt", "%s missing (it would read 0)" % k)
        val = {k: v[0] for k, v in cfg.items()}
        ratings = [val.get("CREDIT_RATING_" + r) for r in
                   ("AAA", "AA", "A", "BBB", "BB", "B", "CCC", "CC", "C")]
        if None not in ratings and any(b <= a for a, b in zip(ratings, ratings[1:])):
            self.fail("data/simconfig.txt", "credit-rating thresholds must rise from AAA to C")
        for k in ("GLOBAL_ECONOMY_CYCLE_LENGTH_YEARS", "EXTREMIST_GROUP_THREAT_STRENGTH_LIMIT",
                  "DEBT_TO_GDP_MAX", "INTEREST_RATE_MAX"):
            if val.get(k, 1) <= 0:
                self.fail("data/simconfig.txt", "%s must be above 0" % k)
        if val.get("INTEREST_RATE_MAX", 1) <= val.get("INTEREST_RATE_MIN", 0):
            self.fail("data/simconfig.txt", "INTEREST_RATE_MAX must be above INTEREST_RATE_MIN")
        if abs(val.get("MINISTER_VOTER_BOOST", 1)) < 0.01:
            self.fail("data/simconfig.txt", "MINISTER_VOTER_BOOST below 0.01 deletes sympathy grudges")
        for k in ("MAXIMUM_CYNICISM_EFFECT", "MINISTER_SYMPATHY_INPUT"):
            if k in cfg and "." in cfg[k][1] and len(cfg[k][1].split(".")[1]) > 2:
                self.fail("data/simconfig.txt", "%s counts only to two decimals" % k)
        if val.get("VOTER_PLAYER_JOIN_THRESHHOLD", 1) < 0.1 and \
                val.get("VOTER_OPPOSITION_JOIN_THRESHHOLD", 1) < 0.1:
            self.fail("data/simconfig.txt", "join thresholds below 0.1 let a voter join both parties")

    def check_missions(self):
        self.missions = {}
        for folder in sorted(glob.glob(self.path("missions/*"))):
            if not os.path.isdir(folder) or os.path.basename(folder).startswith("."):
                continue
            where = self.rel(folder)
            txts = sorted(glob.glob(os.path.join(folder, "*.txt")))
            if len(txts) != 1:
                self.fail(where, "a mission folder holds exactly one .txt file, not %d" % len(txts))
                continue
            secs, _ = self.ini(txts[0])
            cfg = {k: v for k, v, _ in reversed(secs.get("config", []))}
            name = cfg.get("name", "")
            self.missions[name] = (txts[0], secs, cfg)
        for name, (path, secs, cfg) in self.missions.items():
            where = self.rel(path)
            for k in MISSION_KEYS:
                if k not in cfg or cfg[k] == "":
                    self.fail(where, "%s missing" % k)
            if "," in name or not name:
                self.fail(where, "mission name must be non-empty and hold no comma")
            cur = cfg.get("currency", "")
            if len(cur.encode("cp1252", errors="replace")) > 1 and not cur.isalpha():
                self.fail(where, "a currency sign must be one byte")
            num = {k: float(cfg[k]) for k in ("wealth_mod", "population", "economic_cycle_start",
                                               "apathy", "min_gdp", "max_gdp", "starting_debt")
                   if self.is_float(cfg.get(k, ""))}
            if num.get("wealth_mod", 0) <= 0:
                self.fail(where, "wealth_mod must be above 0 (every cost and income scales by it)")
            if num.get("population", 0) <= 0:
                self.fail(where, "population must be above 0")
            for k in ("economic_cycle_start", "apathy"):
                if not 0 <= num.get(k, -1) <= 1:
                    self.fail(where, "%s must lie in 0..1" % k)
            if num.get("min_gdp", 1) >= num.get("max_gdp", 0):
                self.fail(where, "min_gdp must be below max_gdp")
            if cfg.get("term_length") not in ("12", "16", "20"):
                self.fail(where, "term_length must be 12, 16 or 20 turns")
            if cfg.get("max_terms") not in ("2", "3", "4", "5", "-1"):
                self.fail(where, "max_terms must be 2 to 5 or -1")
            self.check_names_file(where, path, cfg.get("names_file", ""))
            for k, v, n in secs.get("policies", []):
                pol = {c[1]: c for _, c in self.policies}.get(k)
                if pol is None:
                    self.fail("%s:%d" % (where, n), "starting policy %r does not exist" % k)
                    continue
                if "#Restricted" in pol and name not in pol[pol.index("#Restricted") + 1:]:
                    self.fail("%s:%d" % (where, n), "policy %r is not allowed here" % k)
                if not self.is_float(v) or not 0 <= float(v) <= 1:
                    self.fail("%s:%d" % (where, n), "starting setting must lie in 0..1")
            folder = os.path.dirname(path)
            for script in sorted(glob.glob(os.path.join(folder, "scripts", "*.txt"))):
                self.script(self.rel(script), self.rel(script))
            for ov in sorted(glob.glob(os.path.join(folder, "overrides", "*.ini"))):
                self.check_override(ov)
        for ov in sorted(glob.glob(self.path("overrides/*.ini"))):
            self.check_override(ov)

    def check_names_file(self, where, mission_path, names_file):
        path = os.path.join(self.root, names_file)
        folder = os.path.dirname(mission_path)
        if not os.path.isfile(path):
            self.fail(where, "names file %r not found" % names_file)
            return
        if os.path.dirname(os.path.abspath(path)) == folder and path.lower().endswith(".txt"):
            self.fail(where, "a .txt names file beside the mission can be taken for the mission")
        secs, _ = self.ini(path)
        for section, least in NAMES_MIN.items():
            names = {k.rstrip() for k, _, _ in secs.get(section, [])}
            if len(names) < least:
                self.fail(self.rel(path), "[%s] holds %d distinct names; at least %d are needed"
                          % (section, len(names), least))
            for k in names:
                if " " in k or "=" in k:
                    self.fail(self.rel(path), "name %r must be one bare word" % k)

    def check_override(self, path):
        secs, _ = self.ini(path)
        o = secs.get("override", [])
        where = self.rel(path)
        for key in ("HostName", "TargetName"):
            if self.first(o, key, "") not in self.recalculated:
                self.fail(where, "%s names no simulated neuron" % key)
        eq = self.first(o, "Equation", "")
        if eq != "DELETE":
            self.equation(where, eq)
        self.inertia(where, self.first(o, "Inertia", ""))

    def check_people(self):
        path = self.path("partynames.txt")
        if not os.path.isfile(path) or not self.ini(path)[0].get("names"):
            self.fail("data/partynames.txt", "section names must hold at least one party name")
        path = self.path("minister_colors.ini")
        if not os.path.isfile(path):
            self.fail("data/minister_colors.ini", "missing")
            return
        secs, _ = self.ini(path)
        for s in ("skin", "blackskin", "hair", "blackhair", "tie", "shirt", "eyes", "jacket",
                  "femalejacket"):
            entries = secs.get(s, [])
            if not entries:
                self.fail("data/minister_colors.ini", "colour list [%s] is empty" % s)
            for k, v, n in entries:
                # The colour is read from the key text: a line with "=" would lose its colour.
                rgb = k.split(",")
                if v or len(rgb) != 3 or not all(re.fullmatch(r"\d+", x.strip()) and
                                                 int(x) <= 255 for x in rgb):
                    self.fail("data/minister_colors.ini:%d" % n, "colour must be a bare r,g,b line")
        var = {k: v for k, v, _ in secs.get("varieties", [])}
        for k in ("male_faces", "male_suits", "male_glasses", "male_hair", "female_faces",
                  "female_suits", "female_glasses", "female_hair", "female_earrings"):
            if not re.fullmatch(r"\d+", var.get(k, "")) or int(var[k]) < 1:
                self.fail("data/minister_colors.ini", "variety count %s must be 1 or more" % k)

    # ---------------------------------------------------------------- run
    def run(self):
        self.check_bytes()
        self.load_strings()
        self.load_names()
        self.check_simconfig()
        self.check_policy_groups()
        self.check_sliders()
        self.check_missions()
        self.check_policies()
        self.check_values(self.stats, situation=False)
        self.check_values(self.situations, situation=True)
        self.check_votertypes()
        self.check_pressure_groups()
        self.check_happenings()
        self.check_happenings_content()
        self.check_people()
        self.counts.update({"policy groups": len(self.groups), "policies": len(self.policies),
                            "statistics": len(self.stats), "situations": len(self.situations),
                            "voter groups": len(self.group_names), "events": len(self.events),
                            "dilemmas": len(self.dilemmas), "missions": len(self.missions),
                            "slider configurations": len(self.sliders),
                            "translation keys": len(self.strings)})
        for p in self.problems:
            print(p)
        print("datacheck: %s; %d problem(s)" % (", ".join("%d %s" % (v, k) for k, v in
                                                         sorted(self.counts.items())),
                                               len(self.problems)))
        return 1 if self.problems else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    return Checker(data).run()


if __name__ == "__main__":
    sys.exit(main())
