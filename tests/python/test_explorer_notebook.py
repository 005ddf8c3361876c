"""docs/notebooks/explorer.ipynb runs headless from the first cell to the last (nbclient on the
python3 kernel): no cell fails, the controls draw the plots at the start values and print the
Coltman screen's figure, and a slider moved from code redraws with the new term count; the
figures are mtfcalc's."""
import os

import nbformat
import pytest

from conftest import run_mtfcalc

nbclient = pytest.importorskip("nbclient")
pytest.importorskip("ipywidgets")
pytest.importorskip("ipykernel")

NOTEBOOK = os.path.join(os.environ["MTF_SOURCE_DIR"], "docs", "notebooks", "explorer.ipynb")


def screen_error(terms):
    out, _ = run_mtfcalc("coltman", "--a", 0.3, "--b", 2.0, "--terms", terms, "--normalise", "--max-error")
    return float(out)


def outputs_of(cell):
    """The cell's pictures and its printed text."""
    pictures = [o for o in cell.outputs if "image/png" in o.get("data", {})]
    return pictures, "".join(o.get("text", "") for o in cell.outputs if o.output_type == "stream")


def test_the_notebook_runs_headless_and_its_sliders_redraw(tmp_path, monkeypatch):
    # The kernel draws inline, as in Jupyter, not through the tests' Agg backend.
    monkeypatch.delenv("MPLBACKEND", raising=False)
    notebook = nbformat.read(NOTEBOOK, as_version=4)
    client = nbclient.NotebookClient(notebook, timeout=120, kernel_name="python3",
                                     resources={"metadata": {"path": str(tmp_path)}})
    # No widget front end here: what the controls draw stays in their cell's outputs. (nbclient's
    # stand-in for one also expects a newer widget protocol than Debian's ipywidgets 6 speaks.)
    client.comm_open_handlers.pop("jupyter.widget", None)
    client.execute()  # raises CellExecutionError at the first cell that fails

    code = [cell for cell in notebook.cells if cell.cell_type == "code"]
    assert not [o for cell in code for o in cell.outputs if o.output_type == "error"]
    shown = [cell for cell in code if "display(controls)" in cell.source]
    assert len(shown) == 1
    pictures, printed = outputs_of(shown[0])
    assert len(pictures) == 1, "the controls drew the plots at the start values"
    assert printed == f" 4 TERMS MAX ERROR={screen_error(4):6.4f}\n"
    pictures, printed = outputs_of(code[-1])
    assert len(pictures) == 1, "moving the terms slider redrew the plots"
    assert printed == f"25 TERMS MAX ERROR={screen_error(25):6.4f}\n{screen_error(25):.6f}\n"
