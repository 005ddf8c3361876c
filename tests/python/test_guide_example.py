"""docs/PYTHON.md's worked example is run as it stands: every ```python block in order, in one
namespace, in a scratch directory holding the page's data files. The ```text block after a code
block is what it must print, and each picture of the page (python/NAME.png) must be exactly the
figure the code writes as NAME.png. A missing, stale or unused picture fails;
MTF_UPDATE_GOLDEN=1 remakes them."""
import contextlib
import io
import os
import re
import shutil

import matplotlib

matplotlib.use("Agg")
import matplotlib.image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

DOCS = os.path.join(os.environ["MTF_SOURCE_DIR"], "docs")
PICTURES = os.path.join(DOCS, "python")


def blocks_of(page):
    """The fenced blocks of the page as (language, text), in order."""
    return [(m.group(1), m.group(2)) for m in re.finditer(r"^```(\w+)\n(.*?)^```$", page, re.M | re.S)]


def test_the_worked_example_prints_what_the_page_says_and_draws_its_pictures(tmp_path, monkeypatch):
    page = open(os.path.join(DOCS, "PYTHON.md"), encoding="utf-8").read()
    blocks = blocks_of(page)
    assert [language for language, _ in blocks].count("python") >= 2, "the page has lost its example"
    for name in os.listdir(PICTURES):
        if not name.endswith(".png"):
            shutil.copy(os.path.join(PICTURES, name), tmp_path)
    monkeypatch.chdir(tmp_path)
    namespace = {"__name__": "__main__"}
    for i, (language, text) in enumerate(blocks):
        if language != "python":
            continue
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            exec(compile(text, f"docs/PYTHON.md, code block {i + 1}", "exec"), namespace)
        if i + 1 < len(blocks) and blocks[i + 1][0] == "text":
            assert printed.getvalue() == blocks[i + 1][1], f"code block {i + 1} prints otherwise"
        else:
            assert printed.getvalue() == "", f"code block {i + 1} prints what the page does not show"
    plt.close("all")

    shown = re.findall(r"!\[[^\]]*\]\((python/[^)]+\.png)\)", page)
    assert shown, "the page has lost its picture"
    update = os.environ.get("MTF_UPDATE_GOLDEN") is not None
    for picture in shown:
        made = tmp_path / os.path.basename(picture)
        stored = os.path.join(DOCS, picture)
        assert made.exists(), f"the example does not write {made.name}"
        if update:
            shutil.copy(made, stored)
        assert os.path.exists(stored), f"missing: docs/{picture} (MTF_UPDATE_GOLDEN=1 makes it)"
        drawn, kept = matplotlib.image.imread(made), matplotlib.image.imread(stored)
        assert drawn.shape == kept.shape and np.array_equal(drawn, kept), (
            f"out of date: docs/{picture} (MTF_UPDATE_GOLDEN=1 remakes it)")
    kept_pictures = {"python/" + n for n in os.listdir(PICTURES) if n.endswith(".png")}
    assert kept_pictures == set(shown), "pictures in docs/python that the page does not show"
