#!/usr/bin/env bash
# A plot and a hard copy through a real spooler, as a user with a plotter on CUPS prints:
# --printer '|lp -d QUEUE -o raw'. The test starts a CUPS scheduler of its own (cupsd -f with
# private cupsd.conf and cups-files.conf, its own spool, cache, state and log directories, a
# Listen on a local socket that lpadmin and lp reach through CUPS_SERVER) and a raw queue whose
# device is an AppSocket listener of the test's own (socket://127.0.0.1:PORT, as a network
# plotter or printer on port 9100 is reached). The listener must receive the plot and the hard
# copy byte for byte as the --printer FILE runs write them. Skips (77) without cupsd, lpadmin, lp
# or python3, when not root (the scheduler drops to user lp), or when the scheduler cannot start.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
golden="$(dirname "$0")/../golden/plot_coltman_a4_cs2.5.hpgl"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

skip() {
  echo "skip: $*"
  exit 77
}
for tool in cupsd lpadmin lp lpstat python3; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || skip "$tool is not installed"
done
PATH="$PATH:/usr/sbin"
[ "$(id -u)" -eq 0 ] || skip "the scheduler is started as root (it runs its backends as lp)"
getent passwd lp >/dev/null && getent group lp >/dev/null || skip "no user or group lp"

cupsd_pid=""
listener_pid=""
stop_all() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  [ -n "$listener_pid" ] && kill "$listener_pid" 2>/dev/null && wait "$listener_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT

# The scheduler reads the job files as user lp: the directories on the way must let it pass.
chmod 0711 "$work"
cups="$work/cups"
mkdir -p "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log" "$work/jobs"
chown root:lp "$cups/spool" "$cups/spool/tmp" "$cups/cache" "$cups/state"
chmod 0710 "$cups/spool"
chmod 1770 "$cups/spool/tmp"
chmod 0770 "$cups/cache" "$cups/state"
cat >"$cups/cupsd.conf" <<CONF
Listen $cups/cups.sock
LogLevel warn
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultEncryption Never
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
FileDevice No
CONF

# The AppSocket listener: each connection is one job, JOBS/N when it is closed.
cat >"$work/listener.py" <<'PY'
import os, socket, sys
jobs = sys.argv[1]
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
n = 0
while True:
    c, _ = s.accept()
    n += 1
    part = os.path.join(jobs, "%d.part" % n)
    with open(part, "wb") as f:
        while True:
            b = c.recv(65536)
            if not b:
                break
            f.write(b)
    c.close()
    os.rename(part, os.path.join(jobs, str(n)))
PY
timeout 120 python3 "$work/listener.py" "$work/jobs" >"$work/port" &
listener_pid=$!
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(head -1 "$work/port")
[ -n "$port" ] || fail "the AppSocket listener did not start"

timeout 120 cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/stdout" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$cups/cups.sock"
up=no
for _ in $(seq 1 100); do
  kill -0 "$cupsd_pid" 2>/dev/null || break
  if [ -S "$CUPS_SERVER" ] && lpstat -r 2>/dev/null | grep -q 'is running'; then up=yes; break; fi
  sleep 0.1
done
[ "$up" = yes ] || skip "cupsd did not start: $(cat "$cups/log/stdout" "$cups/log/error_log" 2>/dev/null | tail -3)"
queue=mtfplot
lpadmin -p "$queue" -E -v "socket://127.0.0.1:$port" -m raw >"$work/lpadmin.log" 2>&1 ||
  fail "lpadmin: $(cat "$work/lpadmin.log")"

# wait_job N: the listener's N-th job, once it is complete (at most 30 s).
wait_job() {
  for _ in $(seq 1 300); do
    [ -f "$work/jobs/$1" ] && return 0
    sleep 0.1
  done
  fail "job $1 never reached the listener: $(lpstat -o "$queue" 2>&1; tail -5 "$cups/log/error_log" 2>/dev/null)"
}

# The Coltman plot with 4 terms normalised on the parallel plotter, then the exit; then COPY on
# the main menu, then the exit.
plot='DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN DOWN RETURN ESC RETURN RETURN'
copy='COPY ESC RETURN RETURN'
spooler="|lp -d $queue -o raw"

run_headless "$work" "$plot" --printer "$spooler"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the plot through lp ended with status $status: $(cat "$work/err")"
wait_job 1
cmp -s "$golden" "$work/jobs/1" || fail "the plot that reached the listener differs from $golden ($(wc -c <"$work/jobs/1") bytes)"

run_headless "$work" "$copy" --printer "$work/copy.prn"
[ $? -eq "$STATUS_PROGRAM_ENDED" ] || fail "the hard copy to a file: $(cat "$work/err")"
run_headless "$work" "$copy" --printer "$spooler"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the hard copy through lp ended with status $status: $(cat "$work/err")"
wait_job 2
cmp -s "$work/copy.prn" "$work/jobs/2" || fail "the hard copy that reached the listener differs from the --printer file"
[ ! -e "$work/jobs/3" ] || fail "a third job reached the listener"
echo "CUPS round trip: plot ($(wc -c <"$work/jobs/1") bytes) and hard copy ($(wc -c <"$work/jobs/2") bytes) arrived byte for byte"
