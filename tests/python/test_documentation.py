"""help() shows each function's documentation; the type stub is installed beside the module."""
import os
import pydoc

import mtfsimul


def test_help_of_coltman_shows_units_and_defaults():
    text = pydoc.render_doc(mtfsimul.coltman, renderer=pydoc.plaintext)
    for words in ["coltman(", "terms: int = 25", "normalise: bool = True", "c/mm", "in mm", "0 to 25"]:
        assert words in text, words


def test_every_function_documents_its_arguments():
    for name in ["model", "square_wave", "coltman", "coltman_max_error", "ctf2mtf", "mtf2ctf", "fit"]:
        doc = getattr(mtfsimul, name).__doc__
        assert doc and "c/mm" in doc and "default" in doc, name
    assert "c/mm" in mtfsimul.__doc__
    assert mtfsimul.FitResult.a.__doc__.startswith("A in mm")
    for name in ["read_image", "write_image", "bar_groups", "bar_target"]:
        doc = getattr(mtfsimul, name).__doc__
        assert doc.startswith(f"{name}(") and "default" in doc and "pitch" in doc, name


def test_the_type_stub_lies_beside_the_module_and_names_every_function():
    stub = os.path.join(os.path.dirname(mtfsimul.__file__), "mtfsimul.pyi")
    text = open(stub, encoding="utf-8").read()
    for name in ["model", "square_wave", "coltman", "coltman_max_error", "ctf2mtf", "mtf2ctf", "fit",
                 "read_image", "write_image", "bar_groups", "bar_target",
                 "bar_response", "bar_mtf", "read_curves", "convert_frequency"]:
        assert f"def {name}(" in text, name
    assert "class models:" in text
    public = {n for n in dir(mtfsimul) if not n.startswith("_")}
    assert public == {"model", "square_wave", "coltman", "coltman_max_error", "ctf2mtf", "mtf2ctf", "fit",
                      "FitResult", "FitError", "read_image", "write_image", "bar_groups", "bar_target",
                      "bar_response", "bar_mtf", "read_curves", "convert_frequency", "models"}
    assert f"class FitResult" in text and "class FitError(ValueError)" in text
