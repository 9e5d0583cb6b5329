# Shared helpers for the real-display tests: a private Xvfb (optionally with
# openbox), the real program, and xdotool / xwininfo / xprop to drive and read it.
#
#   source "$(dirname "$0")/lib.sh"
#   start_x [wm]            # Xvfb on a free display, with a window manager of E2E_WMS (or none)
#   start_desktop wm        # the same, or GNOME on Wayland (gnome-wayland) with its Xwayland
#                           # (E2E_DEPTH=8 start_x: a display of that colour depth; 24 by default)
#   start_program "$1"      # starts morvane, sets PROGRAM_PID; returns at once
#   wid=$(wait_window "." 10)   # id of the mapped window whose title is exactly "." (see "Waits")
#   wait_painted "$wid"     # until the program has drawn the window's caption bar
#   geometry "$wid"         # prints "X Y W H" of the window on the screen
#   click X Y [button]      # press and release at a screen position
#   press X Y / release X Y
#   type_text "text"        # types into the focused window;  key Return
#   wait_exit 30            # waits for the program to end (30 s at most); its status in EXIT_STATUS
#   now_ms / since_ms T0    # milliseconds on the monotonic clock
#   fail "message"          # prints the message and exits 1
#
# Everything started here is stopped by the EXIT trap.
#
# Waits follow events: each returns as soon as what it waits for has happened,
# and a wait for the program's window gives up at once when the program has
# ended. The seconds a caller names are only the least bound: a loaded machine
# (two cores, the whole suite side by side, a font cache built on the first
# start) gets at least E2E_PATIENCE seconds (60 by default) before a wait
# fails. Timing checks measure what they measure and compare it themselves.
#
# E2E_FRESH_FONT_CACHE=1: every program starts with a font cache of its own
# that fontconfig has to build first, as on a machine whose fonts were just
# installed.

set -u
E2E_PIDS=()
PROGRAM_PID="" PROGRAM_ENTRY=""

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The processes a script starts are kept as PID:START, START being the
# process's start time (in clock ticks since boot). On a busy machine the
# system hands out pids again within seconds (pid_max is often 32768): a
# process that has ended may have left its pid to a process of another test
# running alongside. A pid is signalled only while its start time matches.
start_time() {
    local s
    s=$(cat /proc/"$1"/stat 2>/dev/null) || return 0
    s=${s##*) }           # the fields after the command's name, which may hold spaces
    set -- $s
    echo "${20}"          # field 22 of the whole line
}
adopt() { E2E_PIDS+=("$1:$(start_time "$1")"); }
ours() { local start=${1#*:}; [ -n "$start" ] && [ "$(start_time "${1%%:*}")" = "$start" ]; }
signal_own() {   # signal, PID:START
    ours "$2" && kill -"$1" "${2%%:*}" 2>/dev/null
    return 0
}

cleanup_e2e() {
    local entry
    for entry in "${E2E_PIDS[@]}"; do signal_own TERM "$entry"; done
    for entry in "${E2E_PIDS[@]}"; do wait "${entry%%:*}" 2>/dev/null; done
    E2E_PIDS=()
    [ -n "${E2E_TMP:-}" ] && rm -rf "$E2E_TMP"
    E2E_BUS=""
}
trap cleanup_e2e EXIT

# Every script, and every round of a script that starts afresh, has a
# scratch folder with a home and a runtime folder of its own: what the
# program, its libraries (libpulse's runtime link, fontconfig's cache) or a
# window manager leave there goes with it, and no run sees what an earlier
# run or the developer's own desktop left behind.
new_scratch() {
    E2E_TMP=$(mktemp -d)
    export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/xdg"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}
# Ends everything a round started and begins the next one afresh.
next_round() { cleanup_e2e; new_scratch; }
new_scratch
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME \
    DBUS_SESSION_BUS_ADDRESS PULSE_SERVER XAUTHORITY SESSION_MANAGER

now_ms() { date +%s%3N; }
since_ms() { echo $(( $(now_ms) - $1 )); }
patience() { local t="$1" least="${E2E_PATIENCE:-60}"; echo $(( t > least ? t : least )); }
# The program under test: PROGRAM_PID, kept as the other processes are.
adopt_program() { PROGRAM_PID="$1"; adopt "$1"; PROGRAM_ENTRY=${E2E_PIDS[-1]}; }
program_alive() { [ -n "$PROGRAM_PID" ] && ours "$PROGRAM_ENTRY" && [ "$(ps -o stat= -p "$PROGRAM_PID" | cut -c1)" != Z ]; }
signal_program() { signal_own "${1:-TERM}" "$PROGRAM_ENTRY"; }


start_x() {
    local wm="${1:-}" i
    mkdir -p "$E2E_TMP" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    # Xvfb picks a free display itself, so tests can run side by side.
    # -noreset: Xvfb would otherwise reset when its last client (the xdpyinfo
    # below) leaves, and drop a program that connects meanwhile.
    # -fbdir: the screen's own pixels, as the audience sees them, in a file.
    # A script may start several servers: each tells its display number in a
    # file of its own, read only once the whole line is there.
    # The newest server's screen is the one in E2E_SCREEN; an older one keeps
    # its own file.
    local dfile tries
    E2E_SCREEN=$(mktemp -d "$E2E_TMP/screen.XXXX") E2E_ROWS_BPL=""
    dfile=$(mktemp "$E2E_TMP/display.XXXX")
    tries=$(( $(patience 10) * 20 ))
    # On a small screen the windows reach its corners, where the pointer
    # waits for a look at the screen: the server draws none there.
    local nocursor=()
    [ "${E2E_LAYOUT:-}" = small ] && nocursor=(-nocursor)
    Xvfb -displayfd 3 -noreset -screen 0 "$(screen_size)x${E2E_DEPTH:-24}" "${nocursor[@]}" -fbdir "$E2E_SCREEN" -nolisten tcp 3>"$dfile" >>"$E2E_TMP/xvfb.log" 2>&1 &
    adopt $!
    for i in $(seq 1 "$tries"); do
        grep -qx '[0-9][0-9]*' "$dfile" && break
        sleep 0.05
    done
    grep -qx '[0-9][0-9]*' "$dfile" || { cat "$E2E_TMP/xvfb.log" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n 1 "$dfile")"
    for i in $(seq 1 "$tries"); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
    set_monitors
    [ -n "$wm" ] && [ "$wm" != none ] && start_wm "$wm"
    return 0
}

# E2E_LAYOUT: the monitors of the screen.
#   (unset)   one monitor of 1280 x 1024
#   monitors  a 1366 x 768 laptop on the left, the primary 1920 x 1080 monitor
#             on its right (RandR monitors on one Xvfb screen)
#   small     one monitor of 800 x 600
# PRIMARY_X PRIMARY_Y PRIMARY_W PRIMARY_H: the primary monitor.
screen_size() {
    case "${E2E_LAYOUT:-}" in
        "") echo 1280x1024 ;;
        monitors) echo 3286x1080 ;;
        small) echo 800x600 ;;
        *) fail "no such screen layout: $E2E_LAYOUT" ;;
    esac
}
PRIMARY_X=0 PRIMARY_Y=0 PRIMARY_W=1280 PRIMARY_H=1024
set_monitors() {
    case "${E2E_LAYOUT:-}" in
        monitors)
            xrandr --setmonitor laptop 1366/309x768/174+0+0 none >/dev/null &&
                xrandr --setmonitor '*desk' 1920/531x1080/299+1366+0 none >/dev/null ||
                fail "xrandr could not set the monitors"
            PRIMARY_X=1366 PRIMARY_Y=0 PRIMARY_W=1920 PRIMARY_H=1080 ;;
        small) PRIMARY_W=800 PRIMARY_H=600 ;;
    esac
    return 0
}

# The window managers of the desktops the program meets, each as its desktop
# runs it (compositing where the desktop composites). The GTK ones keep their
# settings on a session bus of their own; the program never sees that bus.
E2E_WMS="none openbox xfwm4 metacity mutter gnome-wayland i3 sway"
start_session_bus() {
    [ -n "${E2E_BUS:-}" ] && return 0
    local info
    info=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1) || fail "no session bus for the window manager"
    E2E_BUS=$(sed -n 1p <<<"$info")
    adopt "$(sed -n 2p <<<"$info")"
}
wm_env() {   # runs a command with the window manager's environment
    env DBUS_SESSION_BUS_ADDRESS="$E2E_BUS" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none "$@"
}
start_wm() {
    local wm="$1" i
    case "$wm" in
        openbox) openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        xfwm4) start_session_bus; wm_env xfwm4 --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        metacity) start_session_bus; wm_env metacity --replace --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        mutter) start_session_bus; wm_env mutter --x11 --replace --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        # i3 with the configuration it installs, less what would start other
        # programs (its first-start wizard is a window of its own).
        i3) grep -v '^exec' /etc/i3/config >"$E2E_TMP/i3.config"
            i3 -c "$E2E_TMP/i3.config" >"$E2E_TMP/wm.log" 2>&1 & ;;
        *) fail "no such window manager: $wm" ;;
    esac
    adopt $!
    for i in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { cat "$E2E_TMP/wm.log"; fail "$wm did not start"; }
    # Managing the windows that are there and setting up compositing come
    # after the check window.
    sleep 0.5
}

# GNOME on Wayland: mutter as the Wayland compositor on a virtual monitor,
# its Xwayland as the X server that the program and the tools join.
start_wayland() {
    local i log="$E2E_TMP/mutter.log"
    # A runtime folder of its own: the Wayland socket and Xwayland's
    # authority file are looked up there.
    export XDG_RUNTIME_DIR="$E2E_TMP/wayland-runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    start_session_bus
    unset DISPLAY
    wm_env mutter --headless --wayland --virtual-monitor 1280x1024 --sm-disable >"$log" 2>&1 &
    adopt $!
    for i in $(seq 1 200); do
        grep -q 'Using public X11 display' "$log" && ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* >/dev/null 2>&1 && break
        sleep 0.05
    done
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    [ -n "$DISPLAY" ] || { cat "$log"; fail "mutter started no Xwayland"; }
    export DISPLAY
    export XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n 1)
    for i in $(seq 1 200); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || { cat "$log"; fail "Xwayland on $DISPLAY does not answer"; }
    for i in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    sleep 0.5
}

# sway, headless, with the configuration it installs (less its wallpaper,
# which comes in a package of its own) on one 1280 x 1024 output, and its
# Xwayland as the X server. sway runs as a user of its own (nobody, where the
# tests run as root); that user lets the tests' own user into its Xwayland.
# The screen is composed outside X: SWAY_GRIM takes a picture of it.
start_sway() {
    local i dir="$E2E_TMP/sway" as=()
    mkdir -p "$dir/xdg" "$dir/home" && chmod 700 "$dir/xdg"
    if [ "$(id -u)" = 0 ]; then
        chmod 711 "$E2E_TMP"
        chown -R nobody:nogroup "$dir"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    { grep -v '^output .* bg ' /etc/sway/config; echo 'output * mode 1280x1024'; } >"$dir/config"
    SWAY_AS=("${as[@]}" env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/xdg")
    "${SWAY_AS[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$dir/config" >"$E2E_TMP/wm.log" 2>&1 &
    adopt $!
    for i in $(seq 1 200); do
        ls "$dir/xdg"/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$dir/xdg/wayland-1" ] && break
        sleep 0.05
    done
    SWAYSOCK=$(ls "$dir/xdg"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    [ -n "$SWAYSOCK" ] || { cat "$E2E_TMP/wm.log"; fail "sway did not start"; }
    "${SWAY_AS[@]}" swaymsg -s "$SWAYSOCK" 'exec echo $DISPLAY >'"$dir/home/display" >/dev/null
    for i in $(seq 1 200); do
        [ -s "$dir/home/display" ] && break
        sleep 0.05
    done
    export DISPLAY=$(cat "$dir/home/display")
    [ -n "$DISPLAY" ] || { cat "$E2E_TMP/wm.log"; fail "sway started no Xwayland"; }
    for i in $(seq 1 200); do
        "${SWAY_AS[@]}" DISPLAY="$DISPLAY" xhost "+si:localuser:$(id -un)" >/dev/null 2>&1 && break
        sleep 0.05
    done
    xdpyinfo >/dev/null 2>&1 || { cat "$E2E_TMP/wm.log"; fail "sway's Xwayland on $DISPLAY does not let us in"; }
    SWAY_GRIM="$dir/home/screen.png"
    # Xwayland hands the X test extension's clicks to its own clients alone:
    # sway never sees them, and a headless sway has no pointer of its own. A
    # press does here what sway does with a user's: it focuses (and raises)
    # the window under the pointer first. Keys go to the window sway focused.
    press() {
        local wid
        xdotool mousemove "$1" "$2"
        wid=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
        [ -n "$wid" ] && "${SWAY_AS[@]}" swaymsg -s "$SWAYSOCK" "[id=$wid] focus" >/dev/null 2>&1
        xdotool mousedown "${3:-1}"
    }
    click() { press "$@"; xdotool mouseup "${3:-1}"; }
}
# The screen as sway composes it, as an xwd file.
sway_screen() {
    "${SWAY_AS[@]}" WAYLAND_DISPLAY=wayland-1 grim "$SWAY_GRIM" && convert "$SWAY_GRIM" "xwd:$1"
}

# A desktop from the list above: Xvfb with the window manager, GNOME on
# Wayland, or sway.
start_desktop() {
    case "$1" in
        gnome-wayland) start_wayland ;;
        sway) start_sway ;;
        *) start_x "$1" ;;
    esac
}

# A font configuration of the installed fonts with an empty cache of its own.
fresh_font_cache() {
    local dir
    dir=$(mktemp -d "$E2E_TMP/fontconfig.XXXX")
    cat >"$dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>$dir/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
    echo "$dir/fonts.conf"
}

start_program() {
    local exe="$1"
    shift
    if [ -n "${E2E_FRESH_FONT_CACHE:-}" ] && [ -z "${FONTCONFIG_FILE:-}" ]; then
        local FONTCONFIG_FILE
        FONTCONFIG_FILE=$(fresh_font_cache)
        export FONTCONFIG_FILE
    fi
    (cd "$(dirname "$exe")" && exec "$exe" "$@") >"$E2E_TMP/program.log" 2>&1 &
    adopt_program $!
}

program_log() { cat "$E2E_TMP/program.log"; }

# Ids of mapped windows with exactly this title.
find_windows() {
    local title="$1" id
    for id in $(xdotool search --onlyvisible --name "^$(printf '%s' "$title" | sed 's/[].[*^$\\]/\\&/g')\$" 2>/dev/null); do
        echo "$id"
    done
}

wait_window() {
    local title="$1" timeout t0 id
    timeout=$(patience "${2:-10}")
    t0=$(now_ms)
    while [ $(( $(now_ms) - t0 )) -lt $(( timeout * 1000 )) ]; do
        id=$(find_windows "$title" | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        [ -z "$PROGRAM_PID" ] || program_alive || return 1
        sleep 0.02
    done
    return 1
}

# Until the program has drawn the window: the first pixel of its caption bar
# shows the caption's own colour (active or inactive), not what lay below.
wait_painted() {
    local wid="$1" timeout t0 gx gy px
    timeout=$(patience "${2:-10}")
    t0=$(now_ms)
    while [ $(( $(now_ms) - t0 )) -lt $(( timeout * 1000 )) ]; do
        read -r gx gy _ _ <<<"$(geometry "$wid" 2>/dev/null)"
        if [ -n "$gx" ]; then
            px=$(import -window root -crop "1x1+$((gx + 4))+$((gy + 4))" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}')
            case "$px" in '#000080'*|'#808080'*) return 0 ;; esac
        fi
        program_alive || return 1
        sleep 0.05
    done
    return 1
}

# Polls a command until it succeeds: WHAT names what is awaited in the
# failure message that the caller prints on status 1.
#   wait_for SECONDS WHAT COMMAND...
wait_for() {
    local timeout t0
    timeout=$(patience "$1")
    t0=$(now_ms)
    shift 2
    until "$@"; do
        [ $(( $(now_ms) - t0 )) -ge $(( timeout * 1000 )) ] && return 1
        sleep 0.05
    done
}

not() { ! "$@"; }

wait_gone() {
    local title="$1" timeout t0
    timeout=$(patience "${2:-10}")
    t0=$(now_ms)
    while [ $(( $(now_ms) - t0 )) -lt $(( timeout * 1000 )) ]; do
        [ -z "$(find_windows "$title")" ] && return 0
        sleep 0.02
    done
    return 1
}

# Prints "X Y W H" of a window's outer rectangle on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

mapped_count() {
    xwininfo -root -children | awk '/^ +0x/ && !/has no name/ {print $1}' | while read -r id; do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
    done | wc -l
}

# Pointer moves and buttons go through one X connection each, in order, and
# xdotool leaves only once the server has taken them: the next command sees
# the pointer where it was sent. (Never `mousemove --sync`: it waits for the
# pointer to leave the place it stands at, 15 s when that is the target.)
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
press() { xdotool mousemove "$1" "$2" mousedown "${3:-1}"; }
release() { xdotool mousemove "$1" "$2" mouseup "${3:-1}"; }
move_to() { xdotool mousemove "$1" "$2"; }
type_text() { xdotool type --delay 20 -- "$1"; }
key() { xdotool key "$@"; }

# A sound server of the test's own, with a null sink, where pulseaudio and
# pactl are installed: SOUND_SERVER is its socket, waited for until it answers
# (for five seconds at most). With none to start, SOUND_SERVER is empty and
# the status 1.
start_sound_server() {
    SOUND_SERVER=""
    command -v pulseaudio >/dev/null && command -v pactl >/dev/null || return 1
    local pulse="$E2E_TMP/pulse" i
    mkdir -p "$pulse" && chmod 700 "$pulse"
    HOME="$pulse" XDG_RUNTIME_DIR="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" \
        >"$pulse/log" 2>&1 &
    adopt $!
    SOUND_SERVER="$pulse/native"
    for i in $(seq 1 100); do PULSE_SERVER="unix:$SOUND_SERVER" pactl info >/dev/null 2>&1 && break; sleep 0.05; done
}

# The client area's offset in the program's windows, read off the login
# window: its frame is as wide on the left, the right and the bottom as the
# outer width is over the client width, and the rest of the outer height lies
# above the client area. The other windows' fixed frames are the same. Sets
# FRAME_LEFT and FRAME_TOP; until it has run, a sum with them is an error.
LOGIN_CLIENT_WIDTH=796 LOGIN_CLIENT_HEIGHT=618   # the login window's client area, as designed
FRAME_LEFT="(learn_frame first)" FRAME_TOP="(learn_frame first)"
learn_frame() {
    local w h
    read -r _ _ w h <<<"$(geometry "$1")"
    [ -n "$h" ] || fail "no geometry of window $1 to learn the frame from"
    FRAME_LEFT=$(( (w - LOGIN_CLIENT_WIDTH) / 2 ))
    FRAME_TOP=$(( h - LOGIN_CLIENT_HEIGHT - FRAME_LEFT ))
}

# Waits for the login window and until it is drawn, and learns the frame from
# it: LOGIN is its id. TAG names the run in the failure.
await_login() {
    local tag="$1"
    LOGIN=$(wait_window MORVANE 10) || { program_log; fail "[$tag] no login window"; }
    learn_frame "$LOGIN"
    wait_painted "$LOGIN" || fail "the login window was never drawn"
}

# Click at a position in a window's client area.
click_client() {
    local wid="$1" x="$2" y="$3" g
    read -r gx gy _ _ <<<"$(geometry "$wid")"
    click $((gx + FRAME_LEFT + x)) $((gy + FRAME_TOP + y)) "${4:-1}"
}

# Call it directly (not in $(...)): only this shell can collect the status.
EXIT_STATUS=""
# The prankster's door: over the white area, into the login window's lower-left
# corner (the face appears), then a click on the face. LX LY: the login window's frame.
open_corner_door() {
    local lx="$1" ly="$2"
    move_to $((lx + FRAME_LEFT + 40)) $((ly + FRAME_TOP + 500))
    move_to $((lx + FRAME_LEFT + 9)) $((ly + FRAME_TOP + 604))
    sleep 0.2
    move_to $((lx + FRAME_LEFT + 9)) $((ly + FRAME_TOP + 610))
    sleep 0.2
    click $((lx + FRAME_LEFT + 9)) $((ly + FRAME_TOP + 610))
}

wait_exit() {
    local timeout t0
    timeout=$(patience "${1:-30}")
    t0=$(now_ms)
    while program_alive; do
        [ $(( $(now_ms) - t0 )) -ge $(( timeout * 1000 )) ] && return 1
        sleep 0.02
    done
    wait "$PROGRAM_PID" 2>/dev/null
    EXIT_STATUS=$?
}

# Saves a screenshot of the whole screen (for looking, not for checks).
screenshot() { import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"; }

# Copies rows Y to Y+H-1 of the screen, as the audience sees it, straight out
# of the server's screen file into OUT: no round trip through the X server, so
# a loop can sample a 70 ms flash many times over even on a loaded machine.
# band_colour_fraction reads such a copy back.
screen_rows() {
    local y="$1" h="$2" out="$3" f="$E2E_SCREEN/Xvfb_screen0" size bpl rows
    if [ -z "${E2E_ROWS_BPL:-}" ]; then
        # The file is an XWD picture: a header, then the rows, bottom of the file.
        bpl=$(od -An -tu4 --endian=big -j 48 -N 4 "$f" | tr -d ' ')
        rows=$(od -An -tu4 --endian=big -j 20 -N 4 "$f" | tr -d ' ')
        size=$(stat -c %s "$f")
        E2E_ROWS_BPL=$bpl E2E_ROWS_AT=$((size - bpl * rows))
    fi
    dd if="$f" of="$out" iflag=skip_bytes,count_bytes skip=$((E2E_ROWS_AT + y * E2E_ROWS_BPL)) \
        count=$((h * E2E_ROWS_BPL)) bs=1M status=none
}
# Fraction of the pixels of a rectangle (X W, all H rows) of a screen_rows copy
# that are exactly the colour.
band_colour_fraction() {
    local rows="$1" colour="$2" x="$3" w="$4" h="$5"
    convert -size "$((E2E_ROWS_BPL / 4))x$h" -depth 8 "bgra:$rows" -alpha off -crop "${w}x$h+$x+0" +repage \
        -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%[fx:mean]' info:
}

# Fraction of the pixels of a screen rectangle (X Y W H) that are exactly the
# colour, read from the screen file.
screen_colour_fraction() {
    local rows="$E2E_TMP/rect.raw"
    screen_rows "$2" "$4" "$rows"
    band_colour_fraction "$rows" "$5" "$1" "$3" "$4"
}
# A checksum of a screen rectangle (X Y W H), read from the screen file.
screen_sum() {
    local rows="$E2E_TMP/sum.raw"
    screen_rows "$2" "$4" "$rows"
    convert -size "$((E2E_ROWS_BPL / 4))x$4" -depth 8 "bgra:$rows" -crop "$3x$4+$1+0" +repage rgb:- | md5sum | cut -d' ' -f1
}
screen_sum_is() { [ "$(screen_sum "$2" "$3" "$4" "$5")" = "$1" ]; }
screen_sum_is_not() { [ "$(screen_sum "$2" "$3" "$4" "$5")" != "$1" ]; }
# True when at least the fraction LEAST of a screen rectangle is the colour.
#   screen_at_least LEAST X Y W H COLOUR
screen_at_least() { awk -v v="$(screen_colour_fraction "$2" "$3" "$4" "$5" "$6")" -v least="$1" 'BEGIN { exit !(v >= least) }'; }

# ---------------------------------------------------------------- stacking and activation
#
#   windows_top_first       the program's windows on the screen, topmost first: "ID TITLE" per line
#   front_problems TITLE    prints what keeps the window from being the front one (nothing: it is):
#                           another window above it, the keyboard focus or the window manager's
#                           active window elsewhere, its caption bar not active on the screen, its
#                           frame covered there (a window lying across it)

# Read from the X server's own stacking of the top-level windows, in which a
# window manager's frame stands for the window it holds; windows that are not
# viewable (hidden, minimised) are left out.
windows_top_first() {
    local clients id
    clients=$(xprop -root -notype _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | tr '\n' ' ')
    xwininfo -root -tree 2>/dev/null | awk -v clients=" $clients " '
        /^ +0x[0-9a-f]+ / {
            match($0, /^ +/); indent = RLENGTH
            if (top == 0 || indent <= top) { top = indent; frame = $1; taken = 0 }
            if (clients == "  ") { if (indent == top) print $1 }
            else if (!taken && index(clients, " " $1 " ")) { print $1; taken = 1 }
        }' | while read -r id; do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN && continue
        local title
        title=$(xprop -id "$id" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
        [ -n "$title" ] || continue
        case "$title" in "Qt Selection Owner for "*) continue ;; esac
        echo "$((id)) $title"
    done
}

# The colour of one pixel of a screenshot (xwd), as RRGGBB.
pixel_at() { convert "xwd:$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 {print substr($3, 2, 6)}'; }
# How many pixels of a rectangle of a screenshot (xwd) differ from a colour.
pixels_off() {
    convert "xwd:$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk -v c="#$6" 'NR > 1 && $3 != c {n++} END {print n + 0}'
}

front_problems() {
    local title="$1" shot="$E2E_TMP/front.xwd" top id x y w h fl focus active
    top=$(windows_top_first | head -n 1)
    id=$(find_windows "$title" | head -n 1)
    [ -n "$id" ] || { echo "\"$title\" is not on the screen"; return; }
    [ "${top#* }" = "$title" ] || echo "\"${top#* }\" lies above \"$title\""
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focus" = "$id" ] || echo "the keyboard focus is on $(xprop -id "$focus" -notype WM_NAME 2>/dev/null | sed 's/^WM_NAME = //'), not on \"$title\""
    active=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1)
    [ -z "$active" ] || [ $((active)) = 0 ] || [ $((active)) = "$id" ] ||
        echo "the window manager's active window is $(xprop -id "$active" -notype WM_NAME 2>/dev/null | sed 's/^WM_NAME = //')"
    # Pixels: GNOME on Wayland composes the screen outside X, so X has no
    # picture of the whole screen there.
    [ "${E2E_DESKTOP:-}" = gnome-wayland ] && return
    read -r x y w h <<<"$(geometry "$id")"
    fl=3
    [ "$title" = "EMITTING......" ] && fl=4
    # Some compositors draw the pointer into the screen: it waits in a corner.
    xdotool mousemove 1279 1023 && sleep 0.05
    if [ "${E2E_DESKTOP:-}" = sway ]; then sway_screen "$shot"; else cp "$E2E_SCREEN/Xvfb_screen0" "$shot"; fi
    # (A window moved up to fit a small screen may have its caption bar above it.)
    [ $((y + fl + 8)) -lt 0 ] || [ "$(pixel_at "$shot" $((x + fl)) $((y + fl + 8)))" = 000080 ] || echo "the caption bar of \"$title\" is not active"
    # The frame's outer ring is the window's own: light at the top and left,
    # black at the bottom and right, all the way round.
    # A window larger than the screen shows the part of its frame on it.
    local off sw sh x0 y0 x1 y1
    read -r sw sh <<<"$(tr x ' ' <<<"$(screen_size)")"
    x0=$(( x < 0 ? 0 : x )) y0=$(( y < 0 ? 0 : y ))
    x1=$(( x + w - 1 < sw ? x + w - 1 : sw - 1 )) y1=$(( y + h - 1 < sh ? y + h - 1 : sh - 1 ))
    off=0
    [ "$y" -ge 0 ] && off=$(( off + $(pixels_off "$shot" "$x0" "$y" $((x + w - 1 - x0 < x1 - x0 + 1 ? x + w - 1 - x0 : x1 - x0 + 1)) 1 DFDFDF) ))
    [ "$x" -ge 0 ] && off=$(( off + $(pixels_off "$shot" "$x" "$y0" 1 $((y + h - 1 - y0 < y1 - y0 + 1 ? y + h - 1 - y0 : y1 - y0 + 1)) DFDFDF) ))
    [ $((y + h - 1)) -lt "$sh" ] && off=$(( off + $(pixels_off "$shot" "$x0" $((y + h - 1)) $((x1 - x0 + 1)) 1 000000) ))
    [ $((x + w - 1)) -lt "$sw" ] && off=$(( off + $(pixels_off "$shot" $((x + w - 1)) "$y0" 1 $((y1 - y0 + 1)) 000000) ))
    [ "$off" = 0 ] || echo "$off pixels of the frame of \"$title\" are covered"
}
