#!/usr/bin/env bash
# The program's state has one owner: the layers of the system keep no mutable object at namespace
# or function scope outside the program state, except those listed here with the reason each one
# must stay (a signal handler reads it, it is fixed before the program starts, or it is a cache
# that never changes what a call returns). A new one fails until it is moved into its layer's
# state or listed with its reason.
# Usage: namespace_state.sh BIN_DIR BUILD_DIR
set -uo pipefail
build_dir="${2:?usage: namespace_state.sh BIN_DIR BUILD_DIR}"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
command -v objdump >/dev/null && command -v c++filt >/dev/null || exit 77

# Demangled names (as patterns) allowed to stay, each with its reason.
allowed=(
  # The installed machine and program state with its layers' parts (device/installed.h).
  '^device::detail::installed_object<(machine::Machine|shell::program_state|(device|graph|ui|screens|shell)::state)>$'
  # The two drawing devices hold nothing but their vtable pointer: what they draw with is the
  # graphics layer's state.
  '^graph::the_(plotter|screen)_device\(\)::device$'
  # Chosen once before the program starts (--lang), read by every layer's texts.
  '^text::\(anonymous namespace\)::current$'
  # Set once at start, before any line is written; read by the signal path too.
  '^host::\(anonymous namespace\)::name_record\(\)::name'
  # The records the signal handler reads: fixed slots filled before a signal can need them.
  '^host::\(anonymous namespace\)::(tty_slots|temporary_slots|command_group_slots|file_length_slots)$'
  '^host::install_ending_signal_handlers\(\)::installed$'
  # Conversion descriptors opened on first use; every call converts alike.
  '^host::\(anonymous namespace\)::(utf8_to_cp932|cp932_to_utf8_converter)\(\)::cd$'
  '^machine::Font::jis_glyph\(unsigned char, unsigned char\)::(cd|cache)$'
)

found=0
for layer in device graph ui screens shell text host machine; do
  library="$build_dir/src/libmtf_$layer.a"
  [ -f "$library" ] || fail "no $library"
  # Objects in writable sections: .data and .bss, not the relocated constants of .data.rel.ro,
  # not the guard variables of function-local statics, not the exception personality pointer,
  # not the address sanitizer's own markers.
  objdump -t "$library" |
    awk '$0 ~ / O \.(t?data|t?bss)/ && $0 !~ /\.data\.rel\.ro/ && $NF !~ /^(_ZGV|__odr_asan|__asan)/ && $NF !~ /DW\.ref\./ {print $NF}' |
    c++filt | sort -u >"$work/objects"
  while IFS= read -r object; do
    ok=0
    for pattern in "${allowed[@]}"; do
      if [[ "$object" =~ $pattern ]]; then ok=1; break; fi
    done
    if [ "$ok" -eq 0 ]; then
      echo "libmtf_$layer.a: mutable object outside the program state: $object"
      found=$((found + 1))
    fi
  done <"$work/objects"
done
[ "$found" -eq 0 ] || fail "$found mutable objects outside the program state"
echo "ok"
