"""The refusals the module shares with mtfcalc (tests/mtfcalc/refusal_cases.txt, which
tests/mtfcalc/shared_refusals_test.cpp runs against mtfcalc): each call raises ValueError with
the argument's name and exactly the table's words."""
import math
import os

import pytest

import mtfsimul

TABLE = os.path.join(os.environ["MTF_SOURCE_DIR"], "tests", "mtfcalc", "refusal_cases.txt")


def read_cases():
    cases = []
    with open(TABLE, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            key, value = line.split(": ", 1)
            if key == "refusal":
                cases.append({"line": number, "refusal": value})
            elif key == "python":
                name, call = value.split(" | ", 1)
                cases[-1]["name"], cases[-1]["call"] = name, call
    return cases


CASES = read_cases()


def test_the_table_has_its_cases():
    assert len(CASES) >= 20
    assert all("call" in c for c in CASES), [c["line"] for c in CASES if "call" not in c]


@pytest.mark.parametrize("case", CASES, ids=[f"line {c['line']}" for c in CASES])
def test_the_module_refuses_each_case_with_the_tables_words(case):
    with pytest.raises(ValueError) as caught:
        eval(case["call"], {"mtfsimul": mtfsimul, "nan": math.nan, "inf": math.inf})
    assert type(caught.value) is ValueError
    expected = case["refusal"] if case["name"] == "-" else f"{case['name']}: {case['refusal']}"
    assert str(caught.value) == expected
