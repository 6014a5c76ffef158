# The pictures in the README: the gauge, its three dialogs and the live icon
# in a task bar (tint2 beside openbox), each cropped to what it shows and
# checked for it. They go into screenshots/ beside the program under test;
# `make screenshots` copies them into the repository.
. "$(dirname "$0")/lib/heapdial.bash"

shots=$(dirname "$HEAPDIAL")/screenshots
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$XDG_CONFIG_HOME

# What is on the screen inside window $1, into the PNG $2.
shoot() {
    local x y w h
    read -r x y w h < <(win=$1 geometry)
    xwd -root -silent | convert xwd:- -crop "${w}x${h}+${x}+${y}" +repage -strip "png:$2"
}

# How many pixels of the PNG $1 are of colour RRGGBB $2.
colour_in() {
    convert "$1" -format %c histogram:info: | awk -v c="#$2" 'toupper($0) ~ c {n += $1} END {print n + 0}'
}

# The window's icon as the task bar gets it (_NET_WM_ICON), into the PNG $1.
icon_png() {
    local w h words word
    read -r w h words < <(xprop -id "$win" -notype -f _NET_WM_ICON 32x _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g')
    {
        echo "P3 $((w)) $((h)) 255"
        for word in $words; do echo "$((word >> 16 & 255)) $((word >> 8 & 255)) $((word & 255))"; done
    } | convert ppm:- -strip "png:$1"
}

# Whether the PNG $1 holds the picture $2 exactly, anywhere (or is it).
shows() {
    local found
    found=$(compare -metric AE -dissimilarity-threshold 1 -subimage-search "$1" "$2" null: 2>&1 | cut -d' ' -f1)
    [ "$found" = 0 ]
}

# The start of the task bar, with the program's button, into the PNG $1.
shoot_bar() {
    local x y w h
    read -r x y w h < <(win=$bar geometry)
    xwd -root -silent | convert xwd:- -crop "240x${h}+${x}+${y}" +repage -strip "png:$1"
}

tint2 -c "$(dirname "$0")/lib/tint2rc" >"$work/tint2.log" 2>&1 &
tint2_pid=$!
owns "$tint2_pid"
bar=
for _ in $(seq 50); do
    bar=$(xdotool search --onlyvisible --class tint2 2>/dev/null | head -n 1)
    [ -n "$bar" ] && break
    sleep 0.1
done
[ -n "$bar" ] || fail "no task bar: $(cat "$work/tint2.log")"

start
main=$win
shoot "$main" "$shots/gauge-system.png"
[ "$(colour_in "$shots/gauge-system.png" FF0000)" -gt 2000 ] || fail "the System gauge shot shows no red gauge"

# Over half of the PNG $1 in colour RRGGBB $2.
mostly() {
    local n all
    n=$(colour_in "$1" "$2")
    all=$(convert "$1" -format '%[fx:w*h]' info:)
    [ $((n * 2)) -gt "$all" ] || fail "$(basename "$1") is not mostly $2: $n pixels of $all"
}

# $1 the keys on the main window, $2 the dialog's title, $3 the key that
# closes it, $4 the shot's name.
dialog() {
    local dlg
    win=$main
    keys $1
    dlg=$(wait_window "$2") || fail "no '$2' dialog after $1"
    shoot "$dlg" "$shots/$4"
    win=$dlg
    keys "$3"
    win=$main
    wait_gone "$2" || fail "'$2' still open after $3"
}

dialog "alt+s a" "Alarm Settings" Escape alarm.png
mostly "$shots/alarm.png" C0C0C0
dialog "alt+h a" "About..." Return about.png
mostly "$shots/about.png" C0C0C0
dialog "alt+s c" "Color" Escape color.png
# Red is one of its basic colours.
[ "$(colour_in "$shots/color.png" FF0000)" -gt 50 ] || fail "the Color dialog shows no red swatch"

# The task bar shows the window's icon as the window gives it: the program's
# icon while it is open, the live gauge while it is minimised. Both come a
# moment after the change, and the live one changes with the figure: look
# again for a while before failing.
bar_comes_to_show() {
    for _ in $(seq 30); do
        shoot_bar "$1"
        shows "$1" "$2" && return 0
        sleep 0.2
    done
    return 1
}

icon_png "$work/program-icon.png"
bar_comes_to_show "$work/bar-open.png" "$work/program-icon.png" || fail "the task bar does not show the program's icon"

xdotool windowminimize --sync "$main"
for _ in $(seq 30); do
    icon_png "$work/live-icon.png"
    shoot_bar "$shots/taskbar-minimised.png"
    ! shows "$work/live-icon.png" "$work/program-icon.png" &&
        shows "$shots/taskbar-minimised.png" "$work/live-icon.png" && break
    sleep 0.2
done
shows "$work/live-icon.png" "$work/program-icon.png" && fail "minimised, the icon is still the program's"
[ "$(colour_in "$work/live-icon.png" FF0000)" -gt 20 ] || fail "the minimised icon is not the red gauge"
shows "$shots/taskbar-minimised.png" "$work/live-icon.png" || fail "the task bar does not show the live gauge"
shows "$shots/taskbar-minimised.png" "$work/program-icon.png" && fail "minimised, the task bar still shows the program's icon"

xdotool windowactivate --sync "$main"
bar_comes_to_show "$work/bar-restored.png" "$work/program-icon.png" ||
    fail "restored, the task bar does not show the program's icon"
shows "$work/bar-restored.png" "$work/live-icon.png" && fail "restored, the task bar still shows the live gauge"

# Another figure in its own colour.
keys alt+s g
[ "$(title)" = "Heapdial - GDI" ] || fail "title is '$(title)' after choosing GDI"
shoot "$main" "$shots/gauge-gdi.png"
[ "$(colour_in "$shots/gauge-gdi.png" 00FF00)" -gt 2000 ] || fail "the GDI gauge shot shows no green gauge"

keys alt+F4
wait_exit || fail "exit code $?"
echo ok
