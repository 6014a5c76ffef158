# make deb builds a Debian package that holds the same files as make install
# (the man page compressed), with the libraries it needs as dependencies, a
# machine-readable copyright file naming the project's licence and the
# fonts', and no lintian error or warning on the source or the binary.
# Usage: deb.sh SOURCE_DIR
set -eu
src=$1
. "$src/tests/install/lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

make -s -C "$src" deb BUILD="$tmp/build" >"$tmp/log" 2>&1 || { tail -40 "$tmp/log"; fail "make deb"; }
deb=$(ls "$tmp"/build/deb/heapdial_*_*.deb)
dpkg -x "$deb" "$tmp/root"
expected=$(printf '%s\nshare/doc/heapdial/changelog.gz\nshare/doc/heapdial/copyright\n' "$installed_files" |
    sed 's|man1/heapdial.1$|man1/heapdial.1.gz|' | LC_ALL=C sort)
[ "$(files_below "$tmp/root/usr")" = "$expected" ] || { files_below "$tmp/root/usr"; fail "packaged files"; }
[ "$(files_below "$tmp/root")" = "$(files_below "$tmp/root/usr" | sed 's|^|usr/|')" ] || fail "files outside /usr"

cmp "$tmp/root/usr/share/applications/heapdial.desktop" "$src/dist/heapdial.desktop" || fail "desktop entry"
for size in 32x32 64x64 128x128; do
    cmp "$tmp/root/usr/share/icons/hicolor/$size/apps/heapdial.png" "$src/dist/icons/heapdial-$size.png" ||
        fail "icon $size"
done
gzip -dc "$tmp/root/usr/share/man/man1/heapdial.1.gz" | cmp - "$src/dist/heapdial.1" || fail "man page"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libx11-6; do
    echo "$depends" | grep -q "\\b$lib\\b" || fail "Depends lacks $lib: $depends"
done

copyright=$tmp/root/usr/share/doc/heapdial/copyright
cmp "$copyright" "$src/debian/copyright" || fail "copyright file"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" || fail "copyright format"
for license in Expat OFL-1.1; do
    grep -qx "License: $license" "$copyright" || fail "no paragraph for $license"
done

changes=$(ls "$tmp"/build/deb/heapdial_*.changes)
lintian --fail-on error,warning "$changes" >"$tmp/lintian" 2>&1 || { cat "$tmp/lintian"; fail "lintian"; }
echo PASS
