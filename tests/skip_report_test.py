#!/usr/bin/env python3
"""The skip list of the test command (tests/skip_report.py) over a ctest log
and a script's record holding skips of every kind it reads: each is listed
with its reason, and under --ci a skip missing from the expected list fails
the run while a listed one does not."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP_REPORT = os.path.join(HERE, "skip_report.py")

# What ctest's LastTest.log holds for a GoogleTest skip with a reason of two
# lines, a passed test, and a Qt Test skip.
CTEST_LOG = """\
1/3 Testing: KernelPathsTest.TheReportReads
Output:
----------------------------------------------------------
[ RUN      ] KernelPathsTest.TheReportReads
/work/tests/platform/linux/firmware/kernel_paths_test.cpp:75: Skipped
binding files over /sys needs root
(a mount namespace of its own)

[  SKIPPED ] KernelPathsTest.TheReportReads (0 ms)
[==========] 1 test from 1 test suite ran. (0 ms total)
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] KernelPathsTest.TheReportReads
2/3 Testing: CupsPrintersTest.Listed
[ RUN      ] CupsPrintersTest.Listed
[       OK ] CupsPrintersTest.Listed (40 ms)
3/3 Testing: Form1Test
SKIP   : Form1Test::savesTheReport() no display here
"""


class SkipReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        # build/<preset>/Testing/Temporary/LastTest.log: the preset names the run.
        log_dir = os.path.join(self.dir.name, "build", "asan", "Testing", "Temporary")
        os.makedirs(log_dir)
        self.log = os.path.join(log_dir, "LastTest.log")
        with open(self.log, "w", encoding="utf-8") as out:
            out.write(CTEST_LOG)
        self.scripts = os.path.join(self.dir.name, "script-skips")
        with open(self.scripts, "w", encoding="utf-8") as out:
            out.write("fleet test\tneeds root for network namespaces\n")

    def tearDown(self):
        self.dir.cleanup()

    def expected(self, lines):
        path = os.path.join(self.dir.name, "expected.tsv")
        with open(path, "w", encoding="utf-8") as out:
            out.write("# NAME\twhy\n" + "".join(line + "\n" for line in lines))
        return path

    def run_report(self, expected, ci):
        args = [sys.executable, SKIP_REPORT, "--expected", expected, "--script-skips", self.scripts, self.log]
        if ci:
            args.insert(2, "--ci")
        return subprocess.run(args, capture_output=True, text=True, check=False)

    def test_every_skip_is_listed_with_its_reason(self):
        result = self.run_report(self.expected([]), ci=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(
            result.stdout.splitlines(),
            [
                "Skipped tests: 3",
                "  asan/Form1Test::savesTheReport() (not expected): no display here",
                "  asan/KernelPathsTest.TheReportReads (not expected): "
                "binding files over /sys needs root (a mount namespace of its own)",
                "  package/fleet test (not expected): needs root for network namespaces",
            ],
        )

    def test_under_ci_a_skip_not_expected_fails(self):
        expected = self.expected(["asan/Kernel*\troot is there under CI", "package/fleet test\tno ansible"])
        result = self.run_report(expected, ci=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("asan/Form1Test::savesTheReport() (not expected)", result.stdout)
        self.assertIn("1 skip(s) not in", result.stderr)

    def test_under_ci_expected_skips_pass(self):
        expected = self.expected(
            ["asan/Kernel*\troot is there under CI", "package/fleet test\tno ansible", "asan/Form1Test::*\tno display"]
        )
        result = self.run_report(expected, ci=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("not expected", result.stdout)

    def test_an_expected_skip_without_its_reason_is_refused(self):
        result = self.run_report(self.expected(["asan/Form1Test::*"]), ci=False)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("every expected skip needs its reason", result.stderr)

    def test_the_projects_expected_list_gives_every_skip_a_reason(self):
        result = self.run_report(os.path.join(HERE, "expected-skips.tsv"), ci=False)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
