#!/usr/bin/env bash
# mtfcalc opens its image codecs (libpng, libtiff, DCMTK) only when a command meets an image file,
# and its least-squares solver (GSL) only when it fits: the program itself needs none of those
# libraries, a curve runs without the modules, and without them an image command refuses with
# the reason and leaves no file behind, a fit says why it cannot fit.
# Usage: mtfcalc_modules.sh BIN_DIR BUILD_DIR
set -uo pipefail

bin_dir=${1:?usage: mtfcalc_modules.sh BIN_DIR BUILD_DIR}
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

needed=$(ldd "$bin_dir/mtfcalc") || fail "ldd mtfcalc: $needed"
for library in libpng libtiff libdcmdata libgsl; do
  grep -q "$library" <<<"$needed" && fail "mtfcalc is linked with $library: $needed"
done

# With the module beside it: a PNG and a DICOM target written and read back.
for name in target.png target.dcm; do
  "$bin_dir/mtfcalc" target "$work/$name" --group 0.1:3:0 --size 128x128 >/dev/null 2>"$work/err" ||
    fail "target $name: $(cat "$work/err")"
  "$bin_dir/mtfcalc" bars "$work/$name" >"$work/bars.csv" 2>"$work/err" || fail "bars $name: $(cat "$work/err")"
  grep -q '^# group 1 at (70\.5' "$work/bars.csv" || fail "bars $name did not find the group: $(cat "$work/bars.csv")"
done

# A fit with the solver beside the program, and without it.
"$bin_dir/mtfcalc" square --a 0.3 --b 2 --points 40 >"$work/square.csv" || fail "square"
"$bin_dir/mtfcalc" fit --input "$work/square.csv" --column 3 --kind ctf >"$work/fit.csv" 2>"$work/err" ||
  fail "fit: $(cat "$work/err")"
awk -F, 'NR == 2 { exit !($1 > 0.2999999 && $1 < 0.3000001 && $2 > 1.999999 && $2 < 2.000001) }' "$work/fit.csv" ||
  fail "fit gave: $(cat "$work/fit.csv")"

# A copy without the modules: curves as before, images refused with the reason, no file left.
mkdir "$work/alone"
cp "$bin_dir/mtfcalc" "$work/alone/"
cmp <("$work/alone/mtfcalc" coltman --terms 25 --points 300 --normalise) \
  <("$bin_dir/mtfcalc" coltman --terms 25 --points 300 --normalise) || fail "coltman differs without the module"
for name in out.png out.tif out.dcm; do
  "$work/alone/mtfcalc" target "$work/alone/$name" --group 0.1:3:0 --size 128x128 >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "target $name without the module ended with $status"
  grep -q "^mtfcalc: $work/alone/$name: the image codecs cannot be loaded (.*mtf_image_codecs.so" "$work/err" ||
    fail "target $name without the module said: $(cat "$work/err")"
done
"$work/alone/mtfcalc" fit --input "$work/square.csv" --column 3 --kind ctf >/dev/null 2>"$work/err"
[ $? -eq "$MTFCALC_CANNOT_FIT" ] || fail "fit without the module did not say it cannot fit"
grep -q "cannot fit: the least-squares solver cannot be loaded (.*mtf_fit.so" "$work/err" ||
  fail "fit without the module said: $(cat "$work/err")"
"$work/alone/mtfcalc" bars "$work/target.png" >/dev/null 2>"$work/err"
[ $? -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "bars without the module did not refuse"
grep -q "target.png: the image codecs cannot be loaded" "$work/err" || fail "bars without the module said: $(cat "$work/err")"
# A PGM needs no codec.
"$work/alone/mtfcalc" target "$work/alone/out.pgm" --group 0.1:3:0 --size 128x128 >/dev/null 2>"$work/err" ||
  fail "target out.pgm without the module: $(cat "$work/err")"
[ "$(ls -A "$work/alone" | tr '\n' ' ')" = "mtfcalc out.pgm " ] || fail "left behind: $(ls -A "$work/alone")"

echo "ok: mtfcalc links no image library nor GSL, opens its modules when it needs them, says plainly why without them"
exit 0
