# Shared by scripts/run and scripts/test.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export PATH="$PATH:/usr/sbin:/usr/local/sbin"

BUILD_PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libmariadb-dev libqrcodegencpp-dev libxlsxwriter-dev zlib1g-dev libsodium-dev libqt6sql6-sqlite fonts-dejavu-core qt6-translations-l10n"
SERVER_PACKAGES="mariadb-server mariadb-client python3"
# The Galera cluster of scripts/cluster and its tests: state transfer by rsync.
CLUSTER_PACKAGES="galera-4 rsync"
# openssl makes the certificates of the TLS tests.
TEST_PACKAGES="poppler-utils zbar-tools python3-openpyxl cups printer-driver-cups-pdf openssl"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are missing (nothing when all are there).
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" || {
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  }
}

# build DIR TARGET [cmake options...]   (TARGET "all" builds everything)
build() {
  local dir=$1 target=$2; shift 2
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)" --target "$target"
}

# The private server's settings, written at every start so that they follow the data it holds:
# an InnoDB buffer pool that keeps the whole database in memory (a million-article catalogue with
# its name search is about 2 GB), at least 256 MB and at most half the machine's memory.
# server_config DATA PORT [MIN_MB]   (writes DATA/my.cnf; MIN_MB: a pool at least this big)
server_config() {
  local data=$1 port=$2 min_mb=${3:-256}
  local used mem pool log
  used=$(du -sb "$data/data" 2>/dev/null | cut -f1)
  mem=$(awk '/MemTotal/ {print $2 * 1024}' /proc/meminfo)
  pool=$(( ${used:-0} * 5 / 4 ))
  [ "$pool" -lt $((min_mb << 20)) ] && pool=$((min_mb << 20))
  [ "$pool" -gt $((mem / 2)) ] && pool=$((mem / 2))
  pool=$(( (pool >> 27) << 27 )) # whole multiples of 128 MB
  [ "$pool" -lt $((128 << 20)) ] && pool=$((128 << 20))
  log=$(( pool / 4 ))
  [ "$log" -lt $((96 << 20)) ] && log=$((96 << 20))
  mkdir -p "$data/tmp"
  cat >"$data/my.cnf" <<CNF
# Written by scripts/lib.sh at every start.
[mariadbd]
datadir=$data/data
socket=$data/mysqld.sock
pid-file=$data/mysqld.pid
log-error=$data/mysqld.err
tmpdir=$data/tmp
port=$port
bind-address=127.0.0.1
skip-name-resolve
character-set-server=utf8mb4
collation-server=utf8mb4_unicode_ci
innodb_buffer_pool_size=$pool
innodb_log_file_size=$log
CNF
}

# Starts the private server of DATA (creating it the first time) unless it runs already; prints
# nothing but progress. The port is kept in DATA/port: the first time, PORT when it is free, else
# any free one. MIN_MB: a buffer pool at least this big, for data still to come.
# private_server_start DATA [PORT [MIN_MB]]
private_server_start() {
  local data=$1 want=${2:-0} min_mb=${3:-256} port
  mkdir -p "$data"
  if [ ! -d "$data/data/mysql" ]; then
    echo "== creating a private MariaDB in $data"
    mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$data/data" --skip-test-db \
      --auth-root-authentication-method=normal >"$data/install.log" 2>&1
  fi
  port=$(cat "$data/port" 2>/dev/null || true)
  if [ -z "$port" ]; then
    port=$(python3 -c 'import socket, sys
s=socket.socket()
try:
    s.bind(("127.0.0.1", int(sys.argv[1]))); print(s.getsockname()[1])
except OSError:
    s2=socket.socket(); s2.bind(("127.0.0.1", 0)); print(s2.getsockname()[1])' "$want")
    echo "$port" >"$data/port"
  fi
  # "ping" answers even when the login is refused: it only asks whether the server runs.
  if ! mariadb-admin --no-defaults --socket="$data/mysqld.sock" -uroot ping >/dev/null 2>&1; then
    server_config "$data" "$port" "$min_mb"
    echo "== starting the private MariaDB on 127.0.0.1:$port ($(awk -F= '/buffer_pool/ {print $2 / 1048576}' "$data/my.cnf") MB buffer pool)"
    mariadbd --defaults-file="$data/my.cnf" --user="$(id -un)" &
    STARTED_PID=$!
    for _ in $(seq 1 300); do
      mariadb-admin --no-defaults --socket="$data/mysqld.sock" -uroot ping >/dev/null 2>&1 && return 0
      kill -0 "$STARTED_PID" 2>/dev/null || break
      sleep 0.2
    done
    echo "the private MariaDB did not start; see $data/mysqld.err" >&2
    tail -n 20 "$data/mysqld.err" >&2 || true
    return 1
  fi
}
