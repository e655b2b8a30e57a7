#!/usr/bin/env python3
"""The data checker passes the shipped data and reports each fault planted in a copy of it."""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "datacheck"))
import datacheck  # noqa: E402

# file, text replaced, replacement, the report expected
FAULTS = [
    ("simulation/policies.csv", b'"_All_,0-(0.06*x)"', b'"_Everyone_,0-(0.06*x)"',
     "target '_Everyone_'"),
    ("simulation/policies.csv", b'"Wealthy,0-(0.2*x)"', b'"Wealthy,0-(0.2*x*x*x)"',
     "has 5 elements"),
    ("simulation/policies.csv", b'"Wealthy,0-(0.2*x)"', b'"Wealthy,x*0.2"',
     "must start with a digit or a sign"),
    ("simulation/policies.csv", b'"Wealthy,0-(0.2*x)"', b'"Wealthy,0-(0.2*x),40"',
     "inertia '40'"),
    ("simulation/policies.csv", b",IncomeTaxRate,", b",IncomeTaxScale,",
     "slider configuration 'IncomeTaxScale' not defined"),
    ("simulation/policies.csv", b"#Restricted,Norvalia", b"#Restricted,Norvala",
     "restricted to unknown mission 'Norvala'"),
    ("simulation/simulation.csv", b'"_globaleconomy_,0+(0.15*x)"',
     b'"_globaleconomy_,0+(0.15*GlobalEconomyIndex)"', "longer than 15 characters"),
    ("simulation/simulation.csv", b'"_globaleconomy_,0+(0.15*x)"',
     b'"_worldeconomy_,0+(0.15*x)"', "host '_worldeconomy_'"),
    ("simulation/situations.csv", b"#,Recession,Recession", b"#,GDP,Recession",
     "neuron name 'GDP' already used"),
    ("simulation/votertypes.csv", b"#,Wealthy,High Earners,high earners,vg_wealthy.dds,1",
     b"#,Wealthy,High Earners,high earners,vg_wealthy.dds,0", "Wealthy must be marked calculated"),
    ("simulation/votertypes.csv", b"High Earners", b"High Earners\x93", "0x93"),
    ("simulation/pressuregroups.csv", b",WorkersAlliance\n", b",WorkersAliance\n",
     "parent 'WorkersAliance' is not a protest group"),
    ("simconfig.txt", b"CREDIT_RATING_A = 0.35", b"CREDIT_RATING_A = 0.2", "must rise from AAA"),
    ("simconfig.txt", b"MAXIMUM_CYNICISM_EFFECT = 0.3", b"MAXIMUM_CYNICISM_EFFECT = 0.333",
     "two decimals"),
    ("simconfig.txt", b"MINISTER_VOTER_BOOST = 0.01", b"MINISTER_VOTER_BOOST = 0.005",
     "MINISTER_VOTER_BOOST"),
    ("simconfig.txt", b"DEBT_TO_GDP_MAX = 2\n", b"", "DEBT_TO_GDP_MAX missing"),
    ("strings.ini", b"CR_AA=AA", b"cr_aaa=AA", "repeats CR_AAA"),
    ("strings.ini", b"MINISTER_MESSAGE=<NAME>", b"MINISTER_MESSAGE=The minister",
     "MINISTER_MESSAGE lacks <NAME>"),
    ("strings.ini", b"1 = The world economy is weak", b"// weak\n1 = The world economy is weak",
     "[report_global_economy] must run 0 to n-1"),
    ("strings.ini", b"; Texts shown", b"\xef\xbb\xbf; Texts shown", "byte-order mark"),
    ("missions/calvera/calvera.txt", b"wealth_mod = 1.0\n", b"", "wealth_mod missing"),
    ("missions/calvera/calvera.txt", b"term_length = 16", b"term_length = 4",
     "term_length must be 12, 16 or 20"),
    ("missions/calvera/calvera.txt", b"IncomeTax = 0.5", b"IncomeTaxes = 0.5",
     "starting policy 'IncomeTaxes' does not exist"),
    ("missions/sarento/sarento.txt", b"CorporationTax = 0.25", b"RoyalHousehold = 0.25",
     "'RoyalHousehold' is not allowed here"),
    ("missions/norvalia/names.ini", b"[surnames]\n", b"[surnames]\n[unused]\n",
     "[surnames] holds 0 distinct names"),
    ("simulation/dilemmas/factory_closure.txt", b"[option2]", b"[choice2]",
     "at least two option sections"),
    ("simulation/events/credit_rating_upgraded.txt", b"_hidden_,BusinessConfidence",
     b"_hidden_,BusinessMood", "grudge target 'BusinessMood'"),
    ("simulation/events/ministerial_resignation.txt", b"Type = SPECIAL", b"Type = RANDOM",
     "_MinisterialResignation must be Type = SPECIAL"),
    ("minister_colors.ini", b"243,214,190", b"1 = 243,214,190", "bare r,g,b line"),
    ("missions/sarento/overrides/tourism_economy.ini", b"HostName = Tourism",
     b"HostName = Tourists", "HostName names no simulated neuron"),
    ("simulation/scripts/reshuffle.txt", b"CreateGrudge(", b" CreateGrudge(",
     "unknown script command ' CreateGrudge'"),
    # Happenings: attacks, achievements and the sections and options of dilemmas.
    ("simulation/attacks/crimson_front_assassination.txt", b"GameOver(CrimsonFrontAssassination)",
     b"GameOver(CrimsonFrontAssasination)", "GameOver names unknown attack 'CrimsonFrontAssasination'"),
    ("simulation/attacks/militia_tax_office.txt", b"UsedBy = FreeCitizensMilitia",
     b"UsedBy = TaxpayersLeague", "UsedBy 'TaxpayersLeague' is no extremist group"),
    ("simulation/attacks/sovereign_legion_assassination.txt", b"[prereqs]\nSovereignLegionBombing",
     b"[prereqs]\nMilitiaRoadblock", "prerequisite 'MilitiaRoadblock' is no plot"),
    ("simulation/achievements.csv", b'twelve times.","*UNLOCKEDINPLAY"', b'twelve times."',
     "without a condition it unlocks at the first turn"),
    ("simulation/achievements.csv", b'"CrimeRate,<,0.15,8"', b'"Crime,<,0.15,8"',
     "condition target 'Crime' is no simulated neuron"),
    ("simulation/dilemmas/royal_grant.txt", b"[prereqs]\nMONARCHY", b"[prereqs]\nMONARCHIE",
     "prerequisite 'MONARCHIE' is no game option"),
    ("simulation/dilemmas/fish_stocks.txt", b"[option3]", b"[optional3]",
     "section [optional3] would be read as an option"),
]


def run(data):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        rc = datacheck.Checker(data).run()
    return rc, out.getvalue()


class DataCheckTest(unittest.TestCase):
    def test_shipped_data_passes(self):
        rc, out = run(os.path.join(SOURCE, "data"))
        self.assertEqual(rc, 0, out)

    def test_each_planted_fault_is_reported(self):
        for rel, old, new, expected in FAULTS:
            with self.subTest(file=rel, fault=new[:40]), tempfile.TemporaryDirectory() as tmp:
                data = os.path.join(tmp, "data")
                # Art and sound are not checked; copying the tables is enough.
                shutil.copytree(os.path.join(SOURCE, "data"), data, ignore=shutil.ignore_patterns(
                    "bitmaps", "fonts", "shaders", "sounds"))
                path = os.path.join(data, rel)
                with open(path, "rb") as f:
                    text = f.read()
                self.assertIn(old, text, "the fault's anchor text moved")
                with open(path, "wb") as f:
                    f.write(text.replace(old, new, 1))
                rc, out = run(data)
                self.assertEqual(rc, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
