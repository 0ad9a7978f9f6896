# Shared by scripts/run and scripts/test.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export PATH="$PATH:/usr/sbin:/usr/local/sbin"

BUILD_PACKAGES="cmake g++ make pkg-config qt6-base-dev libmariadb-dev libqrcodegencpp-dev libxlsxwriter-dev zlib1g-dev libsodium-dev fonts-dejavu-core qt6-translations-l10n"
SERVER_PACKAGES="mariadb-server mariadb-client python3"
# The Galera cluster of scripts/cluster and its tests: state transfer by rsync.
CLUSTER_PACKAGES="galera-4 rsync"
TEST_PACKAGES="poppler-utils zbar-tools python3-openpyxl cups printer-driver-cups-pdf"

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
