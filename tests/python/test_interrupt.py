"""Ctrl-C stops a long call: the module looks for signals between blocks of its work, so
KeyboardInterrupt comes out of the call itself instead of after it has computed everything."""
import os
import signal
import sys
import threading

import numpy as np
import pytest

import mtfsimul

FREQ = np.linspace(0, 5, 10**6)
MTF = np.exp(-FREQ)
DENSE = np.linspace(0, 5, 10**7)

CALLS = {  # each takes some tenths of a second or more, far beyond the signal's 20 ms
    "model": lambda: mtfsimul.model(DENSE, 0.3, 2.0),
    "square_wave": lambda: mtfsimul.square_wave(DENSE, 0.3, 2.0),
    "coltman": lambda: mtfsimul.coltman(DENSE, 0.3, 2.0),
    "coltman_max_error": lambda: mtfsimul.coltman_max_error(DENSE, 0.3, 2.0),
    "ctf2mtf": lambda: mtfsimul.ctf2mtf(FREQ, MTF),
    "mtf2ctf": lambda: mtfsimul.mtf2ctf(FREQ, MTF),
}


@pytest.mark.parametrize("name", sorted(CALLS))
def test_ctrl_c_raises_keyboard_interrupt_out_of_the_call(name):
    started = threading.Event()
    ends = []  # how the module's call ended, as the profiler saw it

    def watch(frame, event, arg):
        if getattr(arg, "__name__", None) == name and getattr(arg, "__module__", None) == "mtfsimul":
            if event == "c_call":
                started.set()
            elif event in ("c_return", "c_exception"):
                ends.append(event)

    def press_ctrl_c():
        started.wait(30)
        threading.Event().wait(0.02)
        os.kill(os.getpid(), signal.SIGINT)

    presser = threading.Thread(target=press_ctrl_c)
    presser.start()
    interrupted = False
    sys.setprofile(watch)
    try:
        CALLS[name]()
    except KeyboardInterrupt:
        interrupted = True
    finally:
        sys.setprofile(None)
        presser.join()
    assert interrupted
    assert ends == ["c_exception"], "the call computed to its end before the signal was seen"
