#!/usr/bin/env bash
# Checks the Debian package that `tools/setup.sh package` made, as root on
# Debian: lintian finds no error or warning, the AppStream metadata passes a
# pedantic check, the program is hardened, a second
# build elsewhere gives the same bytes, the package installs with apt-get, the
# installed program exports and runs a script, its desktop entry opens a real
# window under Xvfb, also in a root file system of its dependencies alone,
# and a purge leaves nothing of it behind.
#
#   tools/check_package.sh mirrabel_VERSION_ARCH.deb
set -euo pipefail

fail() {
  echo "check_package: $*" >&2
  exit 1
}

# Run inside a virtual display: start the program with the command given,
# wait for its window (the desktop entry's class, the program's caption),
# picture the screen, and end the program with Ctrl+Q.
if [ "${1:-}" = --window ]; then
  eval "$2"
  window=$(timeout 20 xdotool search --sync --onlyvisible --class '^org\.mirrabel\.analyzer$' | head -n 1)
  pid=$(xdotool getwindowpid "$window")
  [ "$(xdotool getwindowname "$window")" = "Quorvane 'Mirrabel' Analyzer" ] || fail "window caption"
  sleep 1
  import -window root "$3"
  xdotool key ctrl+q
  timeout 10 sh -c "while kill -0 $pid 2>/dev/null; do sleep 0.1; done" || fail "Ctrl+Q did not end it"
  exit 0
fi

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: tools/check_package.sh mirrabel_VERSION_ARCH.deb" >&2
  exit 2
fi
deb=$(realpath "$1")
self=$(realpath "$0")
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
installed=
cleanup() {
  [ -z "$installed" ] || apt-get -o DPkg::Lock::Timeout=600 purge -y -qq mirrabel >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
step() { echo "== $*"; }

# Starts the program with a launch command in a virtual display and checks
# that the main window shows: its picture puts more than a handful of colours
# on the screen.
window_check() { # launch-command picture
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" --window "$1" "$2" ||
    fail "the desktop entry did not open a window that Ctrl+Q closes ($1)"
  local colours
  colours=$(identify -format '%k' "$2")
  [ "$colours" -gt 8 ] || fail "the window shows only $colours colours ($1)"
}

step "lintian"
lintian --fail-on error,warning --display-info "$deb"

step "hardening"
dpkg-deb -x "$deb" "$work/contents"
# Debian 12's C start-up files carry no control-flow protection marks, so no
# program linked with them can be marked; every other check must pass.
hardening-check --nocfprotection "$work/contents/usr/bin/mirrabel"

step "reproducible"
# The same commit built once more in another folder; setup.sh takes the same
# SOURCE_DATE_EPOCH (the one given, else the commit's time).
mkdir "$work/again"
(cd "$work/again" && BUILD_DIR="$work/again/build" bash "$root/tools/setup.sh" package) \
  >"$work/again.log" 2>&1 || { cat "$work/again.log"; fail "the second package build failed"; }
cmp "$deb" "$work/again/$(basename "$deb")" || fail "a second build gives other bytes"

step "install"
export DEBIAN_FRONTEND=noninteractive
installed=yes
# As the README says: apt-get install ./FILE in the package's folder.
(cd "$(dirname "$deb")" && apt-get -o DPkg::Lock::Timeout=600 install -y -qq "./$(basename "$deb")")
[ -x /usr/bin/mirrabel ] || fail "/usr/bin/mirrabel is not installed"

# The installed program as a user runs it: a home of its own, no display.
home=$work/home
mkdir -p "$home"
in_home() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/.local/share" "$@"; }

step "export"
in_home /usr/bin/mirrabel --export-csv - >"$work/draws.csv"
[ "$(head -n 1 "$work/draws.csv")" = "draw,weekday,date,n1,n2,n3,n4,n5,n6" ] || fail "export header"
[ "$(wc -l <"$work/draws.csv")" = 1015 ] || fail "the export does not hold the 1014 built-in draws"

step "script"
printf 'button 1001\nshot %s/regression.png\nbutton 1013\n' "$work" >"$work/script.txt"
in_home /usr/bin/mirrabel --script "$work/script.txt"
[ "$(identify -format '%w x %h' "$work/regression.png")" = "640 x 480" ] || fail "script screenshot"

step "desktop entry"
entry=/usr/share/applications/org.mirrabel.analyzer.desktop
desktop-file-validate "$entry"
# Started as a desktop starts it: GLib's launcher reads the entry's Exec.
window_check "HOME='$home' gio launch '$entry'" "$work/desktop.png"

step "appstream"
# Pedantic and without the network (the screenshots' addresses are not
# fetched): any line but the verdict is a finding.
metainfo=/usr/share/metainfo/org.mirrabel.analyzer.metainfo.xml
verdict=$(appstreamcli validate --pedantic --no-net "$metainfo") || fail "appstreamcli: $verdict"
[ "$verdict" = "✔ Validation was successful." ] || fail "appstreamcli notes: $verdict"

step "dependencies alone"
# A root file system that holds nothing but the files of the packages that
# mirrabel depends on, directly or through theirs, and the package's own.
# There the program exports the same draws, and the entry's command opens a
# window on the virtual display (through its abstract socket): apt-get alone
# installs everything the program needs.
clean=$work/clean
mkdir -p "$clean/usr/bin" "$clean/usr/lib" "$clean/usr/lib64" "$clean/usr/sbin" "$clean/dev" \
  "$clean/tmp" "$clean/home/user"
for folder in bin lib lib64 sbin; do ln -s "usr/$folder" "$clean/$folder"; done
chmod 1777 "$clean/tmp"
mknod -m 666 "$clean/dev/null" c 1 3
mknod -m 666 "$clean/dev/urandom" c 1 9
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances mirrabel | awk '/^[a-z0-9]/ { sub(/:.*$/, ""); print }' |
  sort -u | grep -vx mirrabel >"$work/closure.txt"
while read -r package; do
  # Of alternatives and virtual packages, those installed here stand in.
  dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || continue
  # A file that the system left out (path-exclude) is not there to copy.
  dpkg -L "$package" | while read -r file; do
    if [ ! -d "$file" ] && { [ -e "$file" ] || [ -L "$file" ]; }; then echo "${file#/}"; fi
  done
done <"$work/closure.txt" >"$work/closure-files.txt"
tar -cf - -C / -T "$work/closure-files.txt" | tar -xf - -C "$clean" --keep-directory-symlink
dpkg-deb -x "$deb" "$clean"
chroot=$(command -v chroot)
env -i HOME=/home/user "$chroot" "$clean" /usr/bin/mirrabel --export-csv - | cmp - "$work/draws.csv" ||
  fail "the export differs in the root of the dependencies alone"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
case $exec_line in *%*) fail "the entry's Exec holds field codes: $exec_line" ;; esac
window_check "cp \"\$XAUTHORITY\" '$clean/tmp/xauthority'
  env -i HOME=/home/user XAUTHORITY=/tmp/xauthority DISPLAY=\"\$DISPLAY\" '$chroot' '$clean' $exec_line &" \
  "$work/clean.png"

step "purge"
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' >"$work/paths.txt"
apt-get -o DPkg::Lock::Timeout=600 purge -y -qq mirrabel
installed=
[ "$(dpkg-query -W -f='${db:Status-Status}' mirrabel 2>/dev/null || echo not-installed)" != installed ] ||
  fail "mirrabel is still installed"
if ls /var/lib/dpkg/info/mirrabel.* >/dev/null 2>&1; then fail "dpkg still keeps mirrabel's files"; fi
while read -r path; do
  path=${path%/}
  if [ -z "$path" ] || [ ! -e "$path" ]; then continue; fi
  # A folder that another package also uses stays; nothing else may.
  [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
  fail "$path is left after the purge"
done <"$work/paths.txt"
echo "check_package: all checks passed"
