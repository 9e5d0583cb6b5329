# Shared helpers for the real-display tests: a private Xvfb (optionally with
# a window manager), the real program, and xdotool / xwininfo / xprop to drive
# and read it.
#
#   source "$(dirname "$0")/lib.sh"   # a relative program path in $1 is made absolute here
#
# Servers and the program
#   start_x [wm]            # Xvfb on a free display, with a window manager of E2E_WMS (or none)
#   start_desktop wm        # the same, or GNOME on Wayland (gnome-wayland) with its Xwayland
#                           # (E2E_DEPTH=8 start_x: a display of that colour depth; 24 by default)
#   start_program "$1" [ARGS...]   # starts morvane from its own folder, sets PROGRAM_PID; returns at once
#   new_scratch / next_round       # a fresh HOME and XDG_RUNTIME_DIR (next_round: everything ended first)
#
# Waits (see "Waits" below: each follows events, with at least E2E_PATIENCE seconds)
#   wid=$(wait_window TITLE [S])   # id of the mapped window whose title is exactly TITLE
#   wait_painted WID               # until the program has drawn the window's caption bar
#   wait_ready WID                 # mapped, drawn and holding the keyboard focus: ready for input
#   wait_gone TITLE [S]            # until no mapped window has the title
#   wait_for S WHAT CMD...         # until CMD succeeds; WHAT is named when it gives up
#   wait_exit [S]                  # until the program ends; its status in EXIT_STATUS
#
# The program's layout (layout.txt, written by the build: snapshot --layout)
#   window_place FormN             # "X Y W H": the window's outer frame as designed
#   control_rect WID NAME          # "X Y W H" on the screen of a control in the window as it stands
#   control_point WID NAME [X Y]   # "X Y" on the screen: the control's centre, or X,Y inside it
#   tap WID NAME [X Y]             # a click there
#   point_to WID NAME [X Y]        # the pointer moved there
#       NAME is a control, FormN.Control (Form1.Edit1), or a window, FormN: then X Y is a point
#       of its client area that is no control (bare ground, a spot inside a picture).
#       tap WID X Y is a point of WID's client area. The frame is learnt from the window's
#       geometry and its client size.
#   open_corner_door LOGIN_WID     # the face in the login window's corner, clicked
#   close_box WID / minimise_box WID   # the boxes at the right end of the caption bar
#
# Input
#   click X Y [button]      # press and release at a screen position
#   press X Y / release X Y / move_to X Y
#   type_text "text"        # types into the focused window;  key Return
#
# The screen (read from the X server's screen file: cheap enough to poll)
#   screen_sum X Y W H, screen_colour_fraction X Y W H COLOUR,
#   screen_at_least LEAST X Y W H COLOUR, screen_below MOST X Y W H COLOUR
#   x_colour_fraction X Y W H COLOUR   # through the X server: without the pointer
#   screenshot FILE
#
# Stacking and activation
#   windows_top_first, front_problems TITLE (further down)
#
# Failing
#   fail "message"          # prints the message and what the display showed, and exits 1:
#                           # a screenshot kept in E2E_SHOTS (default $TMPDIR/morvane-e2e-failures),
#                           # the stacking, the focus and the active window, the last wait given up
#   now_ms / since_ms T0    # milliseconds on the monotonic clock
#
# Everything started here is stopped by the EXIT trap.
#
# Waits follow events: each returns as soon as what it waits for has happened,
# and a wait for the program's window gives up at once when the program has
# ended. The seconds a caller names are only the least bound: a loaded machine
# (two cores, the whole suite side by side, a font cache built on the first
# start) gets at least E2E_PATIENCE seconds (60 by default) before a wait
# fails. No sleep decides a pass or a fail; timing checks measure what they
# measure and compare it themselves.
#
# E2E_FRESH_FONT_CACHE=1: every program starts with a font cache of its own
# that fontconfig has to build first, as on a machine whose fonts were just
# installed.
#
# E2E_LAYOUT: the layout file; by default layout.txt beside the program (the
# build writes it there).

set -u
E2E_PIDS=()
PROGRAM_PID="" PROGRAM_ENTRY=""

# A path made absolute, so that it still names the same file from another folder.
absolute_path() {
    case "$1" in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")" ;;
    esac
}
# Every script takes the program as its first argument.
if [ -n "${1:-}" ] && [ -f "$1" ]; then
    set -- "$(absolute_path "$1")" "${@:2}"
    E2E_PROGRAM=$1
fi

E2E_SHOTS=${E2E_SHOTS:-${TMPDIR:-/tmp}/morvane-e2e-failures}
E2E_WAITED=""
fail() {
    echo "FAIL: $*" >&2
    seen_on_display >&2
    # Inside $(...) this shell is a copy: the script itself ends too.
    [ "$BASHPID" = "$$" ] || kill -TERM "$$"
    exit 1
}

# What the display shows now: a screenshot kept for looking at afterwards,
# the stacking, the focus and the window manager's active window.
seen_on_display() {
    [ -n "$E2E_WAITED" ] && echo "  the last wait that gave up: $E2E_WAITED"
    [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 || return 0
    local shot focus active
    mkdir -p "$E2E_SHOTS" 2>/dev/null
    shot="$E2E_SHOTS/$(basename "$0" .sh)${E2E_DESKTOP:+-$E2E_DESKTOP}-$(date +%Y%m%d-%H%M%S)-$$.png"
    if screenshot "$shot"; then echo "  the screen: $shot"; else echo "  the screen: no screenshot"; fi
    echo "  the program's windows, topmost first:"
    windows_top_first | sed 's/^/    /'
    focus=$(xdotool getwindowfocus 2>/dev/null)
    active=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*' | head -n 1)
    echo "  the keyboard focus: ${focus:-none} $(xprop -id "${focus:-0}" -notype WM_NAME 2>/dev/null | sed 's/^WM_NAME = //')"
    echo "  the active window: ${active:-none (no window manager)}${active:+ $(xprop -id "$active" -notype WM_NAME 2>/dev/null | sed 's/^WM_NAME = //')}"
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
    case "${E2E_SCREENS:-}" in small|netbook) nocursor=(-nocursor) ;; esac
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

# E2E_SCREENS: the monitors of the screen.
#   (unset)   one monitor of 1280 x 1024
#   monitors  a 1366 x 768 laptop on the left, the primary 1920 x 1080 monitor
#             on its right (RandR monitors on one Xvfb screen)
#   small     one monitor of 800 x 600
#   netbook   one monitor of 1024 x 600
# PRIMARY_X PRIMARY_Y PRIMARY_W PRIMARY_H: the primary monitor.
screen_size() {
    case "${E2E_SCREENS:-}" in
        "") echo 1280x1024 ;;
        monitors) echo 3286x1080 ;;
        small) echo 800x600 ;;
        netbook) echo 1024x600 ;;
        *) fail "no such screen layout: $E2E_SCREENS" ;;
    esac
}
PRIMARY_X=0 PRIMARY_Y=0 PRIMARY_W=1280 PRIMARY_H=1024
set_monitors() {
    case "${E2E_SCREENS:-}" in
        monitors)
            xrandr --setmonitor laptop 1366/309x768/174+0+0 none >/dev/null &&
                xrandr --setmonitor '*desk' 1920/531x1080/299+1366+0 none >/dev/null ||
                fail "xrandr could not set the monitors"
            PRIMARY_X=1366 PRIMARY_Y=0 PRIMARY_W=1920 PRIMARY_H=1080 ;;
        small) PRIMARY_W=800 PRIMARY_H=600 ;;
        netbook) PRIMARY_W=1024 PRIMARY_H=600 ;;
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
    local wm="$1" i no_sm
    case "$wm" in
        openbox) openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        xfwm4) start_session_bus; wm_env xfwm4 --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        xfce) start_session_bus; xfce_settings; wm_env xfwm4 --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        metacity) start_session_bus; wm_env metacity --replace --sm-disable >"$E2E_TMP/wm.log" 2>&1 & ;;
        mutter) mutter_offers --x11 ||
                    fail "this mutter ($(mutter --version 2>&1 | head -n 1)) has no X11 mode: it runs only as GNOME on Wayland (start_desktop mutter)"
                start_session_bus
                no_sm=$(mutter_no_sm)
                wm_env mutter --x11 --replace $no_sm >"$E2E_TMP/wm.log" 2>&1 & ;;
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
    if [ "$wm" = xfce ]; then start_xfce_panel; fi
    # The check window comes once the window manager redirects the maps: a
    # window mapped from now on is managed. Compositing may come later; the
    # checks of what is on the screen wait for it.
}

# Xfce: xfwm4 with the panel bar that Xfce sets up at its first start along
# the top of the screen, which takes its rows from the work area; its
# settings kept by xfconfd on the session bus. (The first start's dock at
# the bottom is left out: it takes nothing from the work area and hides
# under windows, but for a strip above every window's bottom edge.)
start_xfce_panel() {
    local conf="$HOME/.config/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$conf"
    # The list of panels comes first: its second entry is the dock.
    sed '0,/<value type="int" value="2"\/>/{//d}' /etc/xdg/xfce4/panel/default.xml >"$conf/xfce4-panel.xml"
    wm_env xfce4-panel --disable-wm-check >"$E2E_TMP/panel.log" 2>&1 &
    adopt $!
    wait_for 10 "xfce4-panel's rows taken from the work area" eval \
        "xprop -root -notype _NET_WORKAREA 2>/dev/null | grep -q '= 0, [1-9]'" ||
        { cat "$E2E_TMP/panel.log"; fail "xfce4-panel did not start"; }
}

# xfwm4's settings under Xfce, kept by xfconfd as Xfce keeps them: its own
# defaults, less the panel's drop shadow. xfwm4 4.20 (Debian 13) casts one
# from the panel, a window of 32-bit colour, over the 21 rows under its
# lower edge (xfwm4 4.18 casts none from such a window): the caption bar
# and the frame's top of a window at the work area's top (the login window,
# the analyzer) are darkened there by the desktop. The panel stands above
# every window, and its shadow with it; the checks read the screen for what
# the program's windows show, so the shadow is left off.
xfce_settings() {
    local conf="$HOME/.config/xfce4/xfconf/xfce-perchannel-xml"
    mkdir -p "$conf"
    cat >"$conf/xfwm4.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="show_dock_shadow" type="bool" value="false"/>
  </property>
</channel>
EOF
}

# What the installed mutter can be asked for, as its --help lists it: mutter
# 51 has no X11 mode (--x11) and no session-manager switch (--sm-disable);
# Debian 12's mutter 43 and Debian 13's mutter 48 have both.
mutter_offers() {
    [ -n "${MUTTER_HELP:-}" ] || MUTTER_HELP=$(mutter --help 2>&1)
    grep -qE -- "^ *$1( |=|$)" <<<"$MUTTER_HELP"
}
# The switch that keeps mutter off the session manager, where it has one.
mutter_no_sm() { mutter_offers --sm-disable && echo --sm-disable; return 0; }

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
    local no_sm
    no_sm=$(mutter_no_sm)
    : >"$log"
    wm_env mutter --headless --wayland --virtual-monitor "$(screen_size)" $no_sm >"$log" 2>&1 &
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
    wait_for 10 "mutter's check window" eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
        { cat "$log"; fail "mutter manages no windows on $DISPLAY"; }
    # The virtual monitor is the layout's one screen (E2E_SCREENS small or netbook).
    case "${E2E_SCREENS:-}" in small|netbook) set_monitors ;; esac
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
    # E2E_SWAY_ACTIVATION: sway's focus_on_window_activation, what it does
    # when a program asks to bring a window forward (its default: urgent,
    # which only marks the window; focus gives it the focus).
    { grep -v '^output .* bg ' /etc/sway/config; echo 'output * mode 1280x1024'
      if [ -n "${E2E_SWAY_ACTIVATION:-}" ]; then echo "focus_on_window_activation $E2E_SWAY_ACTIVATION"; fi; } >"$dir/config"
    SWAY_AS=("${as[@]}" env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/xdg")
    # Every look at sway's screen is a picture grim takes, through a buffer
    # in shared memory that sway fills: without it every window would only
    # seem never drawn. Say what is missing before anything waits on it.
    "${SWAY_AS[@]}" sh -c 'f=/dev/shm/morvane-e2e.$$; : >"$f" && rm -f "$f"' 2>/dev/null ||
        fail "sway's screen cannot be seen: $("${SWAY_AS[@]}" id -un) cannot make shared memory in /dev/shm" \
            "($(findmnt -n -o FSTYPE,OPTIONS /dev/shm 2>/dev/null || echo "no file system of its own"); $(stat -c '%A %U' /dev/shm 2>/dev/null))," \
            "which grim needs for a picture of the screen: mount a tmpfs there (mode 1777), as a real machine has"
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
    xtest_settle
    SWAY_GRIM="$dir/home/screen.png"
    local said
    said=$("${SWAY_AS[@]}" WAYLAND_DISPLAY=wayland-1 grim "$SWAY_GRIM" 2>&1) ||
        { cat "$E2E_TMP/wm.log"; fail "grim takes no picture of sway's screen: ${said:-no word why}"; }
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
# Xwayland built with the emulated-input library (libei) tries, at the first
# event of the X test extension it is sent, to pass such events on to the
# compositor's emulated-input server. sway runs none; Xwayland (24.1.14,
# Debian unstable) then hands the extension its own way back for the events
# that follow, but drops that first one ("[xwayland ei] EI setup failed" in
# sway's log). The road's first such event is the press on the corner face
# (xdotool's moves to a place are warps, not test events): it was lost, and
# the release alone opened nothing. So a relative move of the test extension
# goes first here, and again until the pointer follows one.
xtest_settle() {
    local i x0 x1
    xdotool mousemove 640 512
    for i in $(seq 1 50); do
        x0=$(xdotool getmouselocation --shell | sed -n 's/^X=//p')
        xdotool mousemove_relative -- 1 0
        x1=$(xdotool getmouselocation --shell | sed -n 's/^X=//p')
        [ "$x1" != "$x0" ] && return 0
        sleep 0.05
    done
    fail "the X server on $DISPLAY moves the pointer for no move of its test extension"
}

# The screen as sway composes it, as an xwd file.
sway_screen() {
    "${SWAY_AS[@]}" WAYLAND_DISPLAY=wayland-1 grim "$SWAY_GRIM" && convert "$SWAY_GRIM" "xwd:$1"
}

# A desktop from the list above: Xvfb with the window manager, GNOME on
# Wayland, or sway. A mutter with no X11 mode (mutter 51) runs GNOME only on
# Wayland: mutter's desktop is then that one (E2E_DESKTOP gnome-wayland, so
# that the checks know the screen is composed outside X).
start_desktop() {
    case "$1" in
        gnome-wayland) start_wayland ;;
        mutter) if mutter_offers --x11; then start_x mutter; else E2E_DESKTOP=gnome-wayland; start_wayland; fi ;;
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
# (inside the frame's border, as wide as the frame's side) shows the start
# of the caption's gradient, active or inactive, not what lay below. Under
# GNOME on Wayland the screen is composed outside X: there only the map is
# seen; under sway grim reads it.
caption_drawn() {
    local gx gy px x y
    read -r gx gy _ _ <<<"$(geometry "$1" 2>/dev/null)"
    [ -n "$gx" ] || return 1
    client_origin "$1"
    x=$((CLIENT_X - gx)) y=$((FRAME_Y - gy + CLIENT_X - gx + 8))
    # A window whose caption bar lies above the screen (a screen smaller than
    # the window), or above its own top (cut there): its frame's outer ring,
    # light on the left, in the window's first row on the screen.
    local by_frame=false
    if [ $((gy + y)) -lt 0 ] || [ "$y" -lt 0 ]; then
        by_frame=true x=0 y=$(( gy < 0 ? -gy : 0 ))
    fi
    if [ -n "${E2E_SCREEN:-}" ]; then
        screen_rows $((gy + y)) 1 "$E2E_TMP/caption.raw" || return 1
        px=$(convert -size "$((E2E_ROWS_BPL / 4))x1" -depth 8 "bgra:$E2E_TMP/caption.raw" -crop "1x1+$((gx + x))+0" \
            +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}')
    elif [ "${E2E_DESKTOP:-}" = sway ]; then
        # sway composes the screen outside X too, but grim has its picture.
        sway_screen "$E2E_TMP/caption.xwd" || return 1
        px="#$(pixel_at "$E2E_TMP/caption.xwd" $((gx + x)) $((gy + y)))"
    else
        [ "${E2E_DESKTOP:-}" = gnome-wayland ] && return 0
        px=$(import -window root -crop "1x1+$((gx + x))+$((gy + y))" +repage -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}')
    fi
    if $by_frame; then
        case "$px" in '#DFDFDF'*) return 0 ;; esac
    else
        case "$px" in '#000080'*|'#808080'*) return 0 ;; esac
    fi
    return 1
}
wait_painted() {
    wait_for "${2:-10}" "window $1 drawn (its caption bar in the caption's colour)" caption_drawn "$1"
}
# Ready for input: mapped, drawn, and the keyboard focus on it (a window the
# program shows takes the focus; typed text goes to the focused window).
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
wait_ready() {
    wait_painted "$1" "${2:-10}" && wait_for "${2:-10}" "the keyboard focus on window $1" has_focus "$1"
}

# Polls a command until it succeeds (and the program, when one runs, is
# alive): WHAT names what is awaited; on status 1 it is kept for the failure
# message, which fail prints.
#   wait_for SECONDS WHAT COMMAND...
wait_for() {
    local timeout t0 what="$2"
    timeout=$(patience "$1")
    t0=$(now_ms)
    shift 2
    until "$@"; do
        if [ $(( $(now_ms) - t0 )) -ge $(( timeout * 1000 )) ]; then
            E2E_WAITED="$what, for $timeout s"
            return 1
        fi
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
# (with patience). With none to start, SOUND_SERVER is empty and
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
    wait_for 5 "the test's own sound server answering" env PULSE_SERVER="unix:$SOUND_SERVER" pactl info >/dev/null 2>&1
}

# ---------------------------------------------------------------- the layout
#
# Where the program lays out its windows and controls, as its own window set
# does it: layout.txt, which the build writes (snapshot --layout). Lines:
#   window FormN LEFT TOP WIDTH HEIGHT CLIENT_WIDTH CLIENT_HEIGHT
#   control FormN.Name LEFT TOP WIDTH HEIGHT      (in the client area)
# A control's place on the screen is the window's place as it stands (its
# geometry) plus its frame, learnt from the geometry and the client size,
# plus the control's place in the client area.
declare -A LAYOUT_WINDOW=() LAYOUT_CONTROL=()
layout_file() {
    if [ -n "${E2E_LAYOUT:-}" ]; then echo "$E2E_LAYOUT"
    elif [ -n "${E2E_PROGRAM:-}" ]; then echo "$(dirname "$E2E_PROGRAM")/layout.txt"
    fi
}
load_layout() {
    [ ${#LAYOUT_WINDOW[@]} -gt 0 ] && return 0
    local file kind name rest
    file=$(layout_file)
    [ -n "$file" ] && [ -s "$file" ] ||
        fail "no layout of the program's windows at '${file:-?}' (E2E_LAYOUT, or layout.txt beside the program: the build writes it)"
    while read -r kind name rest; do
        case "$kind" in
            window) LAYOUT_WINDOW[$name]=$rest ;;
            control) LAYOUT_CONTROL[$name]=$rest ;;
        esac
    done <"$file"
}
[ -n "$(layout_file)" ] && [ -s "$(layout_file)" ] && load_layout

# The designed outer frame of a window: "X Y W H".
window_place() {
    load_layout
    local p=${LAYOUT_WINDOW[$1]:-}
    [ -n "$p" ] || fail "the layout has no window $1"
    set -- $p
    echo "$1 $2 $3 $4"
}

# The window of the layout that a window on the screen is: the form named,
# or else the one of the same outer size (each window of the program has its
# own). Sets FORM, and CLIENT_X CLIENT_Y: the client area's top-left on the
# screen, from the window's geometry.
client_origin() {
    local wid="$1" form="${2:-}" gx gy gw gh p f
    load_layout
    read -r gx gy gw gh <<<"$(geometry "$wid" 2>/dev/null)"
    [ -n "$gh" ] || fail "no window $wid on the screen to find a place in"
    if [ -z "$form" ]; then
        for f in "${!LAYOUT_WINDOW[@]}"; do
            set -- ${LAYOUT_WINDOW[$f]}
            [ "$3 $4" = "$gw $gh" ] && form=$f && break
        done
        # A window the desktop kept lower than it asked is cut at the top
        # (the program shows the rest where it asked for it): as wide, less high.
        [ -n "$form" ] || for f in "${!LAYOUT_WINDOW[@]}"; do
            set -- ${LAYOUT_WINDOW[$f]}
            [ "$3" = "$gw" ] && [ "$gh" -lt "$4" ] && form=$f && break
        done
        [ -n "$form" ] || fail "window $wid (${gw}x$gh) is none of the layout's windows"
    fi
    p=${LAYOUT_WINDOW[$form]:-}
    [ -n "$p" ] || fail "the layout has no window $form"
    set -- $p
    # The frame: as wide on the left, the right and the bottom as the outer
    # width is over the client width; the rest of the outer height lies above.
    # FRAME_Y: where the frame's top is, above the window when it is cut.
    local side=$(( (gw - $5) / 2 ))
    FORM=$form CLIENT_X=$((gx + side)) CLIENT_Y=$((gy + gh - $6 - side)) FRAME_Y=$((gy + gh - $4)) FRAME_H=$4
}
# "X Y W H" of the window's whole frame on the screen: its geometry, or, for
# a window cut at the top, where its frame's top would be and its whole height.
frame_geometry() {
    local gx gy gw gh
    read -r gx gy gw gh <<<"$(geometry "$1")"
    client_origin "$1" ${2:+"$2"}
    echo "$gx $FRAME_Y $gw $FRAME_H"
}

# Sets PX PY: a point on the screen. NAME: FormN.Control (its centre, or X,Y
# inside it), FormN (X,Y in the client area), or, with no NAME, X,Y in the
# window's client area.
locate() {
    local wid="$1" name="$2" x="${3:-}" y="${4:-}" r
    case "$name" in
        [0-9]*) x=$name y=$3; client_origin "$wid"; PX=$((CLIENT_X + x)) PY=$((CLIENT_Y + y)); return ;;
        *.*) client_origin "$wid" "${name%%.*}"
             r=${LAYOUT_CONTROL[$name]:-}
             [ -n "$r" ] || fail "the layout has no control $name"
             set -- $r
             PX=$((CLIENT_X + $1 + ${x:-$(($3 / 2))})) PY=$((CLIENT_Y + $2 + ${y:-$(($4 / 2))})) ;;
        *) [ -n "$x" ] && [ -n "$y" ] || fail "a point of window $name needs X and Y"
           client_origin "$wid" "$name"
           PX=$((CLIENT_X + x)) PY=$((CLIENT_Y + y)) ;;
    esac
}
control_point() { locate "$@"; echo "$PX $PY"; }
control_rect() {
    local r
    client_origin "$1" "${2%%.*}"
    r=${LAYOUT_CONTROL[$2]:-}
    [ -n "$r" ] || fail "the layout has no control $2"
    set -- $r
    echo "$((CLIENT_X + $1)) $((CLIENT_Y + $2)) $3 $4"
}
tap() { locate "$@"; click "$PX" "$PY"; }
point_to() { locate "$@"; move_to "$PX" "$PY"; }

# The boxes at the right end of a window's caption bar.
close_box() {
    local gx gy gw _
    read -r gx gy gw _ <<<"$(geometry "$1")"
    click $((gx + gw - 13)) $((gy + 12))
}
minimise_box() {
    local gx gy gw _
    read -r gx gy gw _ <<<"$(geometry "$1")"
    click $((gx + gw - 13 - 18 - 16)) $((gy + 12))   # left of the maximise box
}

# Waits for the login window and until it is drawn: LOGIN is its id. TAG
# names the run in the failure.
await_login() {
    local tag="$1"
    LOGIN=$(wait_window MORVANE 10) || { program_log; fail "[$tag] no login window"; }
    wait_painted "$LOGIN" || fail "[$tag] the login window was never drawn"
}

# The prankster's door: over the login window's bare ground, into its
# lower-left corner (the face appears there), then a click on the face. The
# program takes the moves and the click in the order they were sent.
open_corner_door() {
    local login="$1"
    point_to "$login" Form1 40 500    # bare ground above the corner
    point_to "$login" Form1.Image20   # the white corner
    tap "$login" Form1.Image21        # the face
}

# "I agree" on the control panel WINDOW, and until its OK sequence has run
# out: the button blinks for ten ticks, the tenth closes the panel and the
# eleventh ends the sequence. Every tick shows the analyzer when its switch is
# on, and so gives back a minimised one: a test that minimises it waits for
# this. A tick is one 60 Hz frame; half a second after the panel has gone is
# many ticks over, a loaded machine's lateness included.
agree() {
    tap "$1" Form2.Image2
    wait_gone "Control Panel" 5 || { E2E_WAITED="the control panel to close at its OK sequence's tenth tick"; return 1; }
    sleep 0.5
}

# Call it directly (not in $(...)): only this shell can collect the status.
EXIT_STATUS=""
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
screenshot() {
    if [ "${E2E_DESKTOP:-}" = sway ]; then sway_screen "$E2E_TMP/shot.xwd" && convert "xwd:$E2E_TMP/shot.xwd" "$1"; return; fi
    import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"
}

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
    local negate=()
    # Black is looked for as white in the negated picture: the steps below
    # turn what is not the colour black first.
    case "$colour" in black|'#000000'|'#000') negate=(-negate) colour=white ;; esac
    convert -size "$((E2E_ROWS_BPL / 4))x$h" -depth 8 "bgra:$rows" -alpha off -crop "${w}x$h+$x+0" +repage "${negate[@]}" \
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
# The screen file has the pointer drawn in where it stands; the X server's
# own picture of the screen leaves it out. The fraction of a screen rectangle
# (X Y W H) that is the colour, read through the X server.
x_colour_fraction() {
    local colour="$5" negate=()
    case "$colour" in black|'#000000'|'#000') negate=(-negate) colour=white ;; esac
    import -window root -crop "$3x$4+$1+$2" +repage png:- 2>/dev/null |
        convert png:- -alpha off "${negate[@]}" -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%[fx:mean]' info:
}
# True when less than the fraction MOST of a screen rectangle is the colour.
#   screen_below MOST X Y W H COLOUR
screen_below() { ! screen_at_least "$@"; }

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
        # A desktop's own panels stand above every window.
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK && continue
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
    # The whole frame, also of a window cut at the top; vt: its first row on the screen.
    local vt
    read -r x vt _ _ <<<"$(geometry "$id")"
    read -r x y w h <<<"$(frame_geometry "$id")"
    fl=3
    [ "$title" = "EMITTING......" ] && fl=4
    # Some compositors draw the pointer into the screen: it waits in a corner.
    xdotool mousemove 1279 1023 && sleep 0.05
    if [ "${E2E_DESKTOP:-}" = sway ]; then sway_screen "$shot"; else cp "$E2E_SCREEN/Xvfb_screen0" "$shot"; fi
    # (A window moved up to fit a small screen, or cut at the top, may have its
    # caption bar above the screen, or above its first row.)
    [ $((y + fl + 8)) -lt $(( vt < 0 ? 0 : vt )) ] || [ "$(pixel_at "$shot" $((x + fl)) $((y + fl + 8)))" = 000080 ] || echo "the caption bar of \"$title\" is not active"
    # The frame's outer ring is the window's own: light at the top and left,
    # black at the bottom and right, all the way round.
    # A window larger than the screen shows the part of its frame on it.
    local off sw sh x0 y0 x1 y1
    read -r sw sh <<<"$(tr x ' ' <<<"$(screen_size)")"
    x0=$(( x < 0 ? 0 : x )) y0=$(( vt < 0 ? 0 : vt ))
    x1=$(( x + w - 1 < sw ? x + w - 1 : sw - 1 )) y1=$(( y + h - 1 < sh ? y + h - 1 : sh - 1 ))
    off=0
    [ "$y" -ge 0 ] && [ "$y" = "$vt" ] && off=$(( off + $(pixels_off "$shot" "$x0" "$y" $((x + w - 1 - x0 < x1 - x0 + 1 ? x + w - 1 - x0 : x1 - x0 + 1)) 1 DFDFDF) ))
    [ "$x" -ge 0 ] && off=$(( off + $(pixels_off "$shot" "$x" "$y0" 1 $((y + h - 1 - y0 < y1 - y0 + 1 ? y + h - 1 - y0 : y1 - y0 + 1)) DFDFDF) ))
    [ $((y + h - 1)) -lt "$sh" ] && off=$(( off + $(pixels_off "$shot" "$x0" $((y + h - 1)) $((x1 - x0 + 1)) 1 000000) ))
    [ $((x + w - 1)) -lt "$sw" ] && off=$(( off + $(pixels_off "$shot" $((x + w - 1)) "$y0" 1 $((y1 - y0 + 1)) 000000) ))
    [ "$off" = 0 ] || echo "$off pixels of the frame of \"$title\" are covered"
}
