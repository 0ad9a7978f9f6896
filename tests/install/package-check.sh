#!/usr/bin/env bash
# Makes the Debian package from a build tree (cpack, with what is built already) and checks what
# a shop gets: the program answering --version, the server's set-up with its SQL scripts, the menu
# entry with its icon, the manual page, and a declared dependency for every library the program
# loads.
#   package-check.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
out=$build/package-test
rm -rf "$out"
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$out/tendaro_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$out")"

[ "$(dpkg-deb -f "$deb" Package)" = tendaro ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g') # one name a line

listing=$(dpkg-deb -c "$deb")
echo "$listing"
for path in ./usr/bin/tendaro ./usr/share/tendaro/tendaro-setup-db ./usr/share/tendaro/sql/schema.sql \
  ./usr/share/tendaro/sql/upgrade.sql ./usr/share/tendaro/sql/demo.sql ./usr/share/applications/tendaro.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tendaro.svg ./usr/share/man/man1/tendaro.1.gz; do
  grep -q " $path\$" <<<"$listing" || fail "$path missing"
done
grep -q '^-rwxr-xr-x .* ./usr/bin/tendaro$' <<<"$listing" || fail "the program is not executable"
grep -q '^-rwxr-xr-x .* ./usr/share/tendaro/tendaro-setup-db$' <<<"$listing" || fail "the set-up is not executable"
grep -q ' ./usr/sbin/tendaro-setup-db -> ../share/tendaro/tendaro-setup-db$' <<<"$listing" || fail "no /usr/sbin/tendaro-setup-db"

root=$out/root
dpkg-deb -x "$deb" "$root"
# The program as packaged: its version without a display.
got=$("$root/usr/bin/tendaro" --version)
[ "$got" = "tendaro $version" ] || fail "tendaro --version said '$got'"
# The set-up finds its scripts beside itself, also through the link in /usr/sbin.
for s in schema upgrade demo; do
  cmp -s "$root/usr/share/tendaro/sql/$s.sql" "$(dirname "$0")/../../sql/$s.sql" || fail "$s.sql differs"
done
"$root/usr/sbin/tendaro-setup-db" --help | grep -q -- '--till NAME' || fail "tendaro-setup-db --help"
said=$("$root/usr/sbin/tendaro-setup-db" --till 'x;y' --password-file /dev/null 2>&1) && fail "a bad account name taken"
grep -q 'letters, digits' <<<"$said" || fail "tendaro-setup-db does not check its arguments before it connects: $said"
# The menu entry starts the installed program with the installed icon.
desktop=$root/usr/share/applications/tendaro.desktop
grep -qx 'Name=Tendaro' "$desktop" || fail "menu entry name"
grep -qx 'Exec=tendaro' "$desktop" || fail "menu entry command"
grep -qx 'Icon=tendaro' "$desktop" || fail "menu entry icon"
grep -qx 'Type=Application' "$desktop" || fail "menu entry type"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "menu entry"; fi
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/tendaro.svg" || fail "icon"
man=$(gzip -dc "$root/usr/share/man/man1/tendaro.1.gz")
grep -q "^\.TH TENDARO 1 .*Tendaro $version" <<<"$man" || fail "manual page header"
grep -q 'tendaro\\-setup\\-db' <<<"$man" || fail "the manual page does not tell how to set up the server"
# Every library the program needs comes from a declared dependency.
for lib in $(objdump -p "$root/usr/bin/tendaro" | awk '/NEEDED/ {print $2}'); do
  path=$(ldd "$root/usr/bin/tendaro" | awk -v l="$lib" '$1 == l {print $3} $1 ~ "/" l "$" {print $1}' | head -n 1)
  [ -n "$path" ] || fail "$lib not found"
  pkg=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null) ||
    fail "no package owns $path"
  pkg=${pkg%%:*}
  grep -qxF "$pkg" <<<"$depends" || fail "$lib comes from $pkg, which the package does not depend on"
done
echo "== $deb checked"
