#!/usr/bin/env bash
# The pictures of docs/GUIDE.md's "From a photograph of a bar target to the MTF" are what the
# commands it shows make: the target mtfcalc target writes, the overlay mtfcalc bars draws on it,
# and the measured contrasts drawn (matplotlib) against the model's square-wave response and its
# 3-bar response from mtfcalc square and bars-response. A missing or stale picture fails;
# MTF_UPDATE_GOLDEN=1 remakes them.
set -uo pipefail
bin_dir="$1"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
mtfcalc="$(cd "$bin_dir" && pwd)/mtfcalc"
guide="$(cd "$(dirname "$0")/../../docs/guide" && pwd)"
python=/usr/bin/python3
"$python" -c 'import matplotlib, numpy' 2>/dev/null || exit 77

model=sech:a=0.1,b=2
groups=()
for f in 1.4 2 2.8 4 5.6 8; do groups+=(--group "$f:3:0" --group "$f:3:90"); done
groups+=(--group 3.3:5:20 --group 6.5:5:-35)
# As the guide writes them.
cd "$work" || exit 1
"$mtfcalc" target bars-target.png --size 960x360 --pitch 0.02 --model "$model" --bits 8 --gamma 2.2 \
  --noise 0.004 "${groups[@]}" >drawn.csv 2>err || fail "target: $(cat err)"
"$mtfcalc" bars bars-target.png --gamma 2.2 --overlay bars-overlay.png >contrasts.csv 2>err || fail "bars: $(cat err)"
[ "$(grep -vc '^#' contrasts.csv)" -eq 15 ] || fail "bars found other than the 14 groups drawn: $(cat contrasts.csv)"
"$mtfcalc" square --model "$model" --to 10 --points 201 >square.csv || fail "square"
"$mtfcalc" bars-response --model "$model" --bars 3 --from 0.05 --to 10 --points 200 >three.csv ||
  fail "bars-response"

MPLCONFIGDIR="$work/matplotlib" "$python" - <<'PYTHON' || fail "the plot of the contrasts"
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

def columns(path):
    """mtfcalc's CSV by column name, its # lines left out, each column a float array where it can be."""
    rows = [line.rstrip("\n").split(",") for line in open(path) if not line.startswith("#")]
    table = {}
    for k, name in enumerate(rows[0]):
        cells = [r[k] for r in rows[1:]]
        try:
            table[name] = np.array([float(c) for c in cells])
        except ValueError:
            table[name] = np.array(cells)
    return table


bars, square, three = columns("contrasts.csv"), columns("square.csv"), columns("three.csv")
fig, ax = plt.subplots(figsize=(7, 4.2), dpi=100)
ax.plot(square["freq"], square["model"], color="tab:red", label="model MTF")
ax.plot(square["freq"], square["square"], color="tab:blue", label="square-wave response (infinite bars)")
ax.plot(three["freq"], three["peak_to_valley_3"], color="tab:blue", ls="--", label="3-bar response (forward model)")
for n, marker in ((3, "o"), (5, "s")):
    g = bars["bars"] == n
    ax.errorbar(bars["frequency"][g], bars["contrast"][g], yerr=3 * bars["uncertainty"][g], fmt=marker, color="black", mfc="none",
                capsize=2, label=f"measured, {n} bars (3 sigma)")
ax.set(xlabel="spatial frequency (c/mm)", ylabel="contrast", xlim=(0, 10), ylim=(0, 1.1),
       title="The target's bar contrasts against the model")
ax.grid(alpha=0.3)
ax.legend(fontsize=8)
fig.tight_layout()
fig.savefig("bars-contrasts.png")
PYTHON

MPLCONFIGDIR="$work/matplotlib" "$python" - "$guide" <<'PYTHON' || fail "the guide's bar pictures are out of date (MTF_UPDATE_GOLDEN=1 remakes them)"
import os, shutil, sys
import matplotlib
matplotlib.use("Agg")
import matplotlib.image
import numpy as np

guide = sys.argv[1]
stale = []
for name in ("bars-target.png", "bars-overlay.png", "bars-contrasts.png"):
    kept = os.path.join(guide, name)
    if os.environ.get("MTF_UPDATE_GOLDEN") is not None:
        shutil.copy(name, kept)
    if not os.path.exists(kept):
        stale.append(f"missing: docs/guide/{name}")
        continue
    made, stored = matplotlib.image.imread(name), matplotlib.image.imread(kept)
    # A last bit of the FFT or of a font's edge may differ between machines; a changed picture
    # differs in far more.
    if made.shape != stored.shape or np.mean(np.abs(made - stored) > 2.5 / 255) > 0.002:
        stale.append(f"out of date: docs/guide/{name}")
print("\n".join(stale))
sys.exit(1 if stale else 0)
PYTHON
echo "guide bar pictures: ok"
