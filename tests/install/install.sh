# make install puts the program (stripped), desktop entry, icons and man page
# below DESTDIR/PREFIX, each valid; make uninstall takes away exactly those
# files.
# Usage: install.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1 build=$2
. "$src/tests/install/lib.sh"
# Each icon is a PNG as wide and high as the folder it is in says.
check_icons() {
    for png in "$1"/share/icons/hicolor/*/apps/heapdial.png; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" = PNG ] || fail "$png is not a PNG"
        set -- $(od -An -tu1 -j16 -N8 "$png")
        [ "$(($1 << 24 | $2 << 16 | $3 << 8 | $4))x$(($5 << 24 | $6 << 16 | $7 << 8 | $8))" = "$size" ] ||
            fail "$png is not $size"
    done
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root prefix=/opt/heapdial

# A file of someone else's, beside ours, that uninstall must leave.
mkdir -p "$root$prefix/share/applications"
echo other >"$root$prefix/share/applications/other.desktop"

make -s -C "$src" install BUILD="$build" DESTDIR="$root" PREFIX="$prefix" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log"; fail "make install"; }
top=$root$prefix
[ "$(files_below "$top")" = "$(printf '%s\nshare/applications/other.desktop\n' "$installed_files" | LC_ALL=C sort)" ] ||
    { files_below "$top"; fail "installed files"; }

[ -x "$top/bin/heapdial" ] || fail "the program is not executable"
# As install -s leaves it: no symbol table, no debug information.
! readelf -S "$top/bin/heapdial" | grep -qE '\.symtab|\.debug_' || fail "the program is not stripped"
desktop-file-validate "$top/share/applications/heapdial.desktop" || fail "desktop entry"
grep -qx 'Exec=heapdial' "$top/share/applications/heapdial.desktop" || fail "Exec"
grep -qx 'Icon=heapdial' "$top/share/applications/heapdial.desktop" || fail "Icon"
check_icons "$top"

# The man page renders without a warning and covers what the program reads
# and answers: its options and word, the environment and the X resource, the
# file and each key, the figures, the exit codes.
man_page=$top/share/man/man1/heapdial.1
MANWIDTH=200 man --warnings -l "$man_page" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err"; fail "man -l warns"; }
while IFS= read -r text; do
    grep -qF -- "$text" "$tmp/man.txt" || fail "the man page lacks: $text"
done <<'TEXTS'
heapdial [-display name] [-geometry geometry] [gdi|user]
heapdial --help | --version
-geometry geometry
[widthxheight][{+|-}x{+|-}y]
--help
--version
HEAPDIAL_SCALE
Xft.dpi
ENVIRONMENT
DISPLAY
HOME
EXIT STATUS
heapdial.ini
XDG_CONFIG_HOME
Always On Top=0
Threshold=10
Beep Enabled=1
Flash Enabled=0
System Color=0000FF
GDI Color=00FF00
User Color=FF0000
MemAvailable
SwapFree
0      after a normal close
1      when it could not start
2      when an option lacks its value
SEE ALSO
xload(1)
TEXTS

make -s -C "$src" uninstall BUILD="$build" DESTDIR="$root" PREFIX="$prefix" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log"; fail "make uninstall"; }
[ "$(files_below "$top")" = share/applications/other.desktop ] || { files_below "$top"; fail "left after uninstall"; }
echo PASS
