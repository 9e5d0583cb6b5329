#!/usr/bin/env python3
"""What the program did beyond its job, read from an strace log.

    footprint.py TRACE --root ROOT --home HOME --runtime RUNTIME --tmp TMP
                 [--sound SOCKET] [--no-runtime]

TRACE is `strace -f -e trace=%network,%file,%process` of one run of the
installed program: ROOT the folder it was installed into (its /usr), HOME and
RUNTIME the home and XDG_RUNTIME_DIR it ran with (with --no-runtime it had
none, and RUNTIME is the private folder Qt may make for itself in TMP instead),
TMP its TMPDIR, SOCKET the sound server's socket it was given.

What is judged is the program's own doing: the sockets it opens and what it
connects to, the programs it starts, what it writes, and what it reads
outside the trees that its libraries (ALSA, PulseAudio, fontconfig, Qt, X,
D-Bus) keep their own settings and data in. Those trees are taken wherever a
distribution may keep them (/etc, /usr/etc, /usr/local/etc, the XDG folders
of the home): which of them a library looks at depends on the machine, not on
the program. The folders and files the libraries make for themselves
(libpulse's cookie, its runtime folder and the link to it, Qt's runtime
folder) are told from what the program writes.

Prints one summary per kind and, for each finding, a line "BEYOND ITS JOB:
...". Exits 1 when there is any.
"""
import argparse
import os
import re
import sys

p = argparse.ArgumentParser()
p.add_argument("trace")
p.add_argument("--root", required=True)
p.add_argument("--home", required=True)
p.add_argument("--runtime", required=True)
p.add_argument("--tmp", required=True)
p.add_argument("--sound", default="")
p.add_argument("--no-runtime", action="store_true")
a = p.parse_args()

lines = open(a.trace, errors="replace").read().splitlines()
text = "\n".join(lines)
bad = []

# Where a distribution keeps a library's settings and data: any of these
# prefixes, then the library's own name.
CONF = r"(/etc|/usr/etc|/usr/local/etc|/etc/xdg|/usr/etc/xdg|HOME/\.config)"
DATA = r"(/usr/share|/usr/local/share|HOME/\.local/share)"
STATE = r"(/var/lib|/var/cache|HOME/\.cache)"


def tree(*alternatives):
    return re.compile(r"^(%s)(/.*)?$" % "|".join(alternatives))


KINDS = [
    ("libraries and Qt plugins", tree(r"/lib", r"/lib64", r"/usr/lib", r"/usr/local/lib", r"/etc/ld\.so\.[a-z.]+", r"/etc/ld\.so\.conf\.d")),
    ("the program's own folder", tree(r"ROOT/usr/(games|lib/morvane)")),
    ("granted.wav", re.compile(r"(^|/)granted\.wav$")),
    ("ALSA's settings", tree(CONF + r"/(alsa|asound\.conf)", DATA + r"/alsa", r"/var/lib/alsa", r"HOME/\.asoundrc")),
    ("PulseAudio's settings and runtime folder",
     tree(CONF + r"/pulse", r"HOME/\.pulse(-cookie)?", r"RUNTIME/pulse", r"TMP/pulse-[A-Za-z0-9]{12}")),
    # ":/non-existent": a file that is not there, which Qt hands fontconfig to
    # make its set of a program's own fonts, before it adds the first one.
    ("fonts and fontconfig", tree(CONF + r"/fonts(/.*)?", CONF + r"/fontconfig", DATA + r"/fonts", DATA + r"/fontconfig",
                                  STATE + r"/fontconfig", r"HOME/\.fonts(\.conf(\.d)?)?", r"HOME/\.fontconfig", r"\.\./conf\.avail",
                                  r":/non-existent")),
    ("X11 and input settings", tree(DATA + r"/X11", r"/usr/lib/X11", r"HOME/\.(XCompose|Xauthority|Xdefaults(-[^/]+)?|Xresources)",
                                    CONF + r"/XCompose", r"/etc/X11")),
    # Where the cursor libraries look for cursor themes: the XDG folders, and
    # the old X11 tree that libXcursor's and libxcb-cursor's path still names.
    ("mouse cursors and icons", tree(DATA + r"/(icons|pixmaps)", r"HOME/\.icons", r"/usr/X11R6/lib/X11/icons")),
    ("event sounds and the sound library's cache", tree(DATA + r"/sounds", r"HOME/\.cache/event-sound-cache\.tdb\.[0-9a-f]{32}\.[^/]+")),
    ("session bus lookup", tree(r"/etc/machine-id", r"/var/lib/dbus/machine-id", r"RUNTIME/bus", r"/run/dbus")),
    ("Qt settings", tree(CONF + r"/(QtProject(\.conf)?|Trolltech\.conf|qt6ct|kdeglobals)", DATA + r"/qt6", r"RUNTIME/flatpak-info", r"RUNTIME", r"/\.flatpak-info")),
    ("locale and time zone", tree(r"/etc/localtime", r"/usr/share/zoneinfo", r"/usr/lib/locale", DATA + r"/locale", r"/usr/share/i18n", r"/etc/locale\.alias")),
    ("the kernel's files", tree(r"/proc", r"/sys", r"/dev")),
    ("the user's name, for Qt's runtime folder", tree(r"/etc/nsswitch\.conf", r"/etc/passwd", r"/etc/group") if a.no_runtime else re.compile(r"^$.")),
    ("folders on the way", re.compile(r"^(|/|/tmp|/usr|/usr/lib|/usr/share|/usr/local|/usr/local/share|/etc|/usr/etc|/usr/local/etc|/etc/xdg|"
                                      r"HOME|HOME/\.\.|HOME/\.config|HOME/\.local|HOME/\.local/share|HOME/\.cache|TMP|ROOT|ROOT/usr|ROOT/usr/lib|ROOT/usr/games)$")),
]


def norm(path):
    if path == os.path.dirname(a.home):
        return "HOME/.."
    for real, name in ((a.runtime, "RUNTIME"), (a.home, "HOME"), (a.root, "ROOT"), (a.tmp, "TMP")):
        if path == real or path.startswith(real + "/"):
            return name + path[len(real):]
    return path


# ---- sockets: local ones only -- the X server's, the sound server's, and the
# session bus that Qt's accessibility bridge looks for.
families = sorted(set(re.findall(r"socket\((AF_\w+)", text)))
for f in families:
    if f != "AF_UNIX":
        bad.append("opened a socket of family " + f)
peers = sorted(set(re.findall(r'connect\(\d+, \{sa_family=AF_UNIX, sun_path=(@?"[^"]*")', text)))


def peer_kind(peer):
    if re.fullmatch(r'@?"/tmp/\.X11-unix/X\d+"', peer):
        return "X server"
    if a.sound and peer.strip('@"') == a.sound:
        return "sound server"
    if "morvane-no-session-bus" in peer:
        return "no accessibility bus (none is set)"
    if "/bus" in peer or "dbus" in peer:
        return "session bus"
    if peer == '"/var/run/nscd/socket"':
        return "the name service cache"
    if re.fullmatch(r'"(/var)?/run/pulse/native"|"%s/pulse/native"' % re.escape(a.runtime), peer) or \
            re.fullmatch(r'"%s/pulse-[A-Za-z0-9]{12}/native"' % re.escape(a.tmp), peer):
        return "PulseAudio's own socket, looked for"
    return None


for peer in peers:
    if not peer_kind(peer):
        bad.append("connected to " + peer)

# ---- programs started: the program itself; and only libdbus's autolaunch
# helper (dbus-launch, fixed arguments) when no session bus is set.
execs = [re.search(r'execve\("([^"]+)"', l).group(1) for l in lines if "execve(" in l]
helpers = sorted(set(e for e in execs if not e.endswith("/morvane")))
for e in helpers:
    if not e.endswith("/dbus-launch"):
        bad.append("started " + e)

# ---- files written: none of the program's own. The libraries' own: libpulse's
# client cookie and its runtime folder (in RUNTIME, or in TMP with a link to it
# from HOME/.config/pulse), libcanberra's cache of event sounds (where it plays
# through ALSA), Qt's runtime folder when none is set.
LIBRARY_WRITES = re.compile(r"^(/dev/null|HOME/\.config|HOME/\.config/pulse|HOME/\.config/pulse/cookie(\.tmp)?|"
                            r"HOME/\.config/pulse/[0-9a-f]{32}-runtime(\.tmp)?|RUNTIME/pulse|RUNTIME/pulse/pid|"
                            r"TMP/pulse-[A-Za-z0-9]{12}(/.*)?|HOME/\.cache|HOME/\.cache/event-sound-cache\.tdb\.[0-9a-f]{32}\.[^/]+|%s)$" % ("RUNTIME" if a.no_runtime else "$."))
writes, library_writes = [], set()
for l in lines:
    found = []
    m = re.search(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]+)", ([A-Z_|]+)', l)
    if m and re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", m.group(2)) and "= -1 " not in l:
        found.append(("", m.group(1)))
    for call in ("unlink", "rename", "mkdir", "rmdir", "symlink", "link", "truncate", "chmod"):
        m = re.search(r'\b%s(?:at)?\((?:AT_FDCWD, )?"([^"]+)"(?:, (?:AT_FDCWD, )?"([^"]+)")?' % call, l)
        if m and re.search(r"= 0$", l.rstrip()):
            # symlink(target, link): what is made is the link.
            found.append((call + " ", m.group(2) if call in ("symlink", "rename", "link") and m.group(2) else m.group(1)))
    for call, path in found:
        if LIBRARY_WRITES.match(norm(path)):
            library_writes.add(norm(path))
        else:
            writes.append(call + path)
for w in sorted(set(writes)):
    bad.append("wrote " + w)

# ---- files read or looked up, by kind.
read = {}
for l in lines:
    for m in re.finditer(r'(?:open|openat|access|faccessat2?|stat|lstat|newfstatat|statx|readlink|readlinkat|statfs)\((?:AT_FDCWD, |\d+, )?"([^"]*)"', l):
        path = m.group(1)
        n = norm(path)
        for name, pattern in KINDS:
            if pattern.search(n):
                read.setdefault(name, set()).add(path)
                break
        else:
            read.setdefault("OTHER", set()).add(path)
for path in sorted(read.get("OTHER", ())):
    bad.append("looked at " + path)

print("sockets: " + ", ".join(families) + "; connections: " + ", ".join(sorted(set(filter(None, map(peer_kind, peers))))))
started = [l for l in lines if "execve(" in l and "dbus-launch" in l and l.rstrip().endswith("= 0")]
print("programs started: the program" + (
    ", and an attempt of libdbus to autolaunch a session bus with dbus-launch (looked for in %d places, %s; no session bus was set)"
    % (len(helpers), "started" if started else "found in none") if helpers else ""))
print("files written: none of the program's own" +
      ("; the libraries' own: " + ", ".join(sorted(library_writes - {"/dev/null"})) if library_writes - {"/dev/null"} else ""))
print("files read or looked up, by kind: " + "; ".join("%s %d" % (k, len(v)) for k, v in sorted(read.items()) if k != "OTHER"))
for b in bad:
    print("BEYOND ITS JOB: " + b)
sys.exit(1 if bad else 0)
