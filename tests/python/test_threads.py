"""The computations release the interpreter's lock: Python threads run while they compute."""
import threading
import time

import numpy as np

import mtfsimul


def test_a_python_thread_runs_while_a_million_sample_coltman_call_computes():
    ticks = []
    stop = threading.Event()

    def ticker():  # pure Python: it runs only while it holds the interpreter's lock
        last = 0.0
        while not stop.is_set():
            now = time.perf_counter()
            if now - last >= 0.001:
                ticks.append(now)
                last = now

    f = np.linspace(0, 5, 10**6)
    thread = threading.Thread(target=ticker)
    thread.start()
    try:
        while not ticks:
            time.sleep(0.001)
        started = time.perf_counter()
        result = mtfsimul.coltman(f, 0.3, 2.0, terms=25)
        ended = time.perf_counter()
    finally:
        stop.set()
        thread.join(10)
    assert result.shape == (10**6,) and result[0] == 1.0
    # Holding the lock, the call would leave the ticker at most one switch interval (5 ms) at its
    # start; released, the ticker runs all through, also in the middle half of the call.
    duration = ended - started
    middle = [t for t in ticks if started + duration / 4 < t < ended - duration / 4]
    assert duration > 0.01, f"the call took only {duration:.3f} s"
    assert len(middle) >= max(1, min(10, int(duration * 100))), (len(middle), duration)


def test_threads_compute_side_by_side_with_the_same_results():
    f = np.linspace(0, 5, 20000)
    expected = mtfsimul.coltman(f, 0.2, 1.5)
    results = [None] * 4

    def work(i):
        results[i] = mtfsimul.coltman(f, 0.2, 1.5)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    assert all(np.array_equal(r, expected) for r in results)
