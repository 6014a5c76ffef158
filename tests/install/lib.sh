# Shared by the install tests: what an installation holds, below its prefix.
fail() { echo "FAIL: $*" >&2; exit 1; }

installed_files="bin/heapdial
share/applications/heapdial.desktop
share/icons/hicolor/128x128/apps/heapdial.png
share/icons/hicolor/32x32/apps/heapdial.png
share/icons/hicolor/64x64/apps/heapdial.png
share/man/man1/heapdial.1"

# Every file below $1, relative to it, sorted.
files_below() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }
