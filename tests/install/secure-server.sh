#!/usr/bin/env bash
# A MariaDB server as a shop runs it, for the install tests: accounts and their rights enforced
# (the main test server skips them), TLS with a certificate made here.
#   secure-server.sh start DIR   127.0.0.1 and 127.0.0.2 on a free port (DIR/port); in DIR/certs
#                                ca.pem (signed the server's certificate, for 127.0.0.1 and
#                                localhost) and otra-ca.pem (a stranger); DIR/admin.pass holds the
#                                password of 'admin'@'127.0.0.1', who may do everything.
#   secure-server.sh stop DIR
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

certificates() {
  local c=$dir/certs
  rm -rf "$c" && mkdir -p "$c"
  ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  openssl req -x509 "${ec[@]}" -days 2 -subj "/CN=Tendaro prueba CA" -keyout "$c/ca-key.pem" -out "$c/ca.pem" 2>/dev/null
  openssl req -x509 "${ec[@]}" -days 2 -subj "/CN=Otra CA" -keyout "$c/otra-ca-key.pem" -out "$c/otra-ca.pem" 2>/dev/null
  openssl req "${ec[@]}" -subj "/CN=localhost" -keyout "$c/server-key.pem" -out "$c/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$c/san.ext"
  openssl x509 -req -in "$c/server.csr" -CA "$c/ca.pem" -CAkey "$c/ca-key.pem" -CAcreateserial -days 2 \
    -extfile "$c/san.ext" -out "$c/server.pem" 2>/dev/null
}

case "$cmd" in
start)
  stop
  if [ -L "$dir/data" ]; then rm -rf "$(readlink "$dir/data")"; fi
  rm -rf "$dir/data" "$dir/tmp"
  mkdir -p "$dir" "$dir/tmp"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    ln -sfn "$(mktemp -d /dev/shm/tendaro-securedb.XXXXXX)" "$dir/data"
  else
    mkdir -p "$dir/data"
  fi
  certificates
  mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$dir/data" --skip-test-db \
    --auth-root-authentication-method=normal >"$dir/install.log" 2>&1 || {
      cat "$dir/install.log"; echo "mariadb-install-db failed" >&2; exit 1; }
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  mariadbd --no-defaults --user="$(id -un)" --datadir="$dir/data" --socket="$dir/mysqld.sock" \
    --pid-file="$dir/mysqld.pid" --tmpdir="$dir/tmp" --port="$port" --bind-address=127.0.0.1,127.0.0.2 \
    --skip-name-resolve --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 \
    --innodb-buffer-pool-size=64M --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --ssl-ca="$dir/certs/ca.pem" --ssl-cert="$dir/certs/server.pem" --ssl-key="$dir/certs/server-key.pem" \
    --log-error="$dir/mysqld.err" &
  for _ in $(seq 1 300); do
    if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot ping >/dev/null 2>&1; then
      (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=' >"$dir/admin.pass")
      mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<SQL
CREATE USER 'admin'@'127.0.0.1' IDENTIFIED BY '$(cat "$dir/admin.pass")';
GRANT ALL PRIVILEGES ON *.* TO 'admin'@'127.0.0.1' WITH GRANT OPTION;
SQL
      echo "$port" >"$dir/port"
      echo "secure test MariaDB up on 127.0.0.1:$port"
      exit 0
    fi
    sleep 0.2
  done
  echo "secure test MariaDB did not come up:" >&2
  tail -n 30 "$dir/mysqld.err" >&2 || true
  exit 1
  ;;
stop)
  stop
  rm -f "$dir/port"
  if [ -L "$dir/data" ]; then rm -rf "$(readlink "$dir/data")"; rm -f "$dir/data"; fi
  ;;
esac
