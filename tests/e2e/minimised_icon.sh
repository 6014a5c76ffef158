# Minimised, the window's icon is the live gauge in the heap's colour; once
# restored it is the program's icon again.
. "$(dirname "$0")/lib/heapdial.bash"

icon() { xprop -id "$win" -notype -f _NET_WM_ICON 32x _NET_WM_ICON; }
# ARGB words of pure red, the System gauge's colour.
red_words() { icon | grep -o '0xffff0000' | wc -l; }

start
program_icon=$(icon)
[ -n "$program_icon" ] || fail "no icon while shown"

xdotool windowminimize --sync "$win"
sleep 1
[ "$(red_words)" -gt 50 ] || fail "the minimised icon is not the red gauge: $(red_words) red pixels"
[ "$(icon)" != "$program_icon" ] || fail "the minimised icon is the program's icon"

xdotool windowactivate --sync "$win"
sleep 1
[ "$(icon)" = "$program_icon" ] || fail "restored, the icon is not the program's"

keys alt+F4
wait_exit || fail "exit code $?"
echo ok
