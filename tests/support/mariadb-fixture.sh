#!/usr/bin/env bash
# Starts or stops a throwaway MariaDB server for the test run.
#   mariadb-fixture.sh start DIR   data in DIR/data, 127.0.0.1 on a free port (written to DIR/port)
#   mariadb-fixture.sh stop DIR
set -euo pipefail
cmd=$1 dir=$2
export PATH="$PATH:/usr/sbin:/usr/local/sbin"

stop() {
  if [ -f "$dir/mysqld.pid" ]; then
    pid=$(cat "$dir/mysqld.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/mysqld.pid"
  fi
}

case "$cmd" in
start)
  stop
  if [ -L "$dir/data" ]; then rm -rf "$(readlink "$dir/data")"; fi
  rm -rf "$dir/data"
  mkdir -p "$dir"
  # Data in memory when the machine has a tmpfs: every test creates and drops a database.
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    ln -sfn "$(mktemp -d /dev/shm/tendaro-testdb.XXXXXX)" "$dir/data"
  else
    mkdir -p "$dir/data"
  fi
  # A temporary folder of its own: the shared /tmp is cleaned by others while a test runs.
  rm -rf "$dir/tmp" && mkdir -p "$dir/tmp"
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$dir/data" --skip-test-db \
    --auth-root-authentication-method=normal >"$dir/install.log" 2>&1 || {
      cat "$dir/install.log"; echo "mariadb-install-db failed" >&2; exit 1; }
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  mariadbd --no-defaults --user="$(id -un)" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --pid-file="$dir/mysqld.pid" --tmpdir="$dir/tmp" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --skip-grant-tables --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 \
    --innodb-buffer-pool-size=128M --max-connections=200 --character-set-server=utf8mb4 \
    --collation-server=utf8mb4_unicode_ci --log-error="$dir/mysqld.err" &
  for _ in $(seq 1 300); do
    if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      echo "$port" >"$dir/port"
      echo "test MariaDB up on 127.0.0.1:$port"
      exit 0
    fi
    sleep 0.2
  done
  echo "test MariaDB did not come up:" >&2
  tail -n 30 "$dir/mysqld.err" >&2 || true
  exit 1
  ;;
stop)
  stop
  rm -f "$dir/port"
  if [ -L "$dir/data" ]; then rm -rf "$(readlink "$dir/data")"; rm -f "$dir/data"; fi
  ;;
esac
