#!/usr/bin/env bash
# Starts or stops a private CUPS scheduler with one PDF queue (Debian's cups-pdf driver) for the
# print tests, apart from any CUPS the machine runs: its own configuration, spool and socket.
#   cups-fixture.sh start DIR   socket DIR/cups.sock, queue "tendaro-pdf"; the folder the queue
#                               writes its PDF files to goes to DIR/output
#   cups-fixture.sh stop DIR
# cups-pdf only runs as root; elsewhere "start" writes the reason to DIR/unavailable and the tests
# that need the queue say so and skip.
set -euo pipefail
cmd=$1 dir=$2
export PATH="$PATH:/usr/sbin:/usr/local/sbin"
queue=tendaro-pdf

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
  fi
  if [ -L "$dir/run" ]; then rm -rf "$(readlink "$dir/run")"; rm -f "$dir/run"; fi
  rm -f "$dir/server" "$dir/output" "$dir/unavailable"
}

case "$cmd" in
start)
  stop
  mkdir -p "$dir"
  if [ "$(id -u)" -ne 0 ]; then
    echo "the cups-pdf queue needs root (cups-pdf runs only as root)" >"$dir/unavailable"
    cat "$dir/unavailable"
    exit 0
  fi
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian packages cups, cups-client)" >&2; exit 1; }
  done
  backend=/usr/lib/cups/backend/cups-pdf
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -x "$backend" ] && [ -f "$ppd" ] || { echo "cups-pdf is missing (Debian package printer-driver-cups-pdf)" >&2; exit 1; }

  # The scheduler's files live under /tmp: its filters run as user lp, which may not reach a
  # build tree under a private home.
  run=$(mktemp -d /tmp/tendaro-cups.XXXXXX)
  chmod 755 "$run"
  ln -sfn "$run" "$dir/run"
  mkdir -p "$run/etc/ppd" "$run/spool/tmp" "$run/cache" "$run/state" "$run/log"
  chgrp -R lp "$run/spool" "$run/cache" "$run/state" 2>/dev/null || true
  chmod 0710 "$run/spool"
  chmod 1770 "$run/spool/tmp"
  cat >"$run/etc/cupsd.conf" <<EOF
Listen $run/cups.sock
Browsing No
DefaultAuthType None
WebInterface No
LogLevel warn
MaxLogSize 0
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
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$run/etc/cups-files.conf" <<EOF
ServerRoot $run/etc
RequestRoot $run/spool
TempDir $run/spool/tmp
CacheDir $run/cache
StateDir $run/state
AccessLog $run/log/access_log
ErrorLog $run/log/error_log
PageLog $run/log/page_log
EOF
  cupsd -f -c "$run/etc/cupsd.conf" -s "$run/etc/cups-files.conf" >"$run/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  export CUPS_SERVER=$run/cups.sock
  up() { lpstat -r 2>/dev/null | grep -q "is running"; }
  for _ in $(seq 1 150); do
    up && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
    sleep 0.2
  done
  if ! up; then
    echo "the private CUPS scheduler did not come up:" >&2
    cat "$run/log/cupsd.out" "$run/log/error_log" >&2 2>/dev/null || true
    exit 1
  fi
  # A device name of its own keeps cups-pdf off the machine's cups-pdf.conf: the queue writes to
  # /var/spool/cups-pdf/<user>. Rendered through cairo, the PDF keeps its text for the tests to read.
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>&1 |
    grep -v "drivers are deprecated" >&2 || true
  lpstat -p "$queue" >/dev/null
  # cups-pdf logs each job under the queue's name: keep the last run's only.
  if [ -f "/var/log/cups/cups-pdf-${queue}_log" ]; then : >"/var/log/cups/cups-pdf-${queue}_log"; fi
  echo "$run/cups.sock" >"$dir/server"
  echo "/var/spool/cups-pdf/$(id -un)" >"$dir/output"
  echo "private CUPS up on $run/cups.sock with queue $queue"
  ;;
stop)
  stop
  ;;
esac
