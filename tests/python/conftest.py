"""Shared by the tests of the mtfsimul module: mtfcalc of this build run on the same inputs."""
import csv
import io
import os
import subprocess

import numpy as np
import pytest


def run_mtfcalc(*args, expect_status=0):
    """mtfcalc (MTFCALC, from the build directory) with args; its standard output and error."""
    done = subprocess.run([os.environ["MTFCALC"], *map(str, args)], capture_output=True, text=True, timeout=60)
    assert done.returncode == expect_status, done.stderr
    return done.stdout, done.stderr


def csv_columns(text):
    """The header and the columns of a CSV text, each column a float64 array."""
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], [np.array([float(r[i]) for r in rows[1:]]) for i in range(len(rows[0]))]


@pytest.fixture
def measured_file(tmp_path):
    """Writes freq,value rows to a CSV file and returns its path."""

    def write(freq, values, name="measured.csv"):
        path = tmp_path / name
        path.write_text("freq,value\n" + "".join(f"{f!r},{v!r}\n" for f, v in zip(freq, values)))
        return path

    return write
