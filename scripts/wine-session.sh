# Sourced by scripts/test, scripts/run and scripts/bench: a private X display and a
# quiet, persistent Wine session on a prefix of our own.
#   wine_session_start PREFIX [keep-display]    sets DISPLAY (Xvfb) unless "keep-display" given
#   wine_session_start32 PREFIX [keep-display]  the same for 32-bit programs (wine32_ready)
#   wine_session_start_dpi PREFIX DPI [TEMPLATE]  the same on a prefix whose display scale
#                                               is DPI dots per inch (96 is 100 %), made as
#                                               a copy of the finished prefix TEMPLATE
#   wine_session_stop
#   wine32_ready                                true where the i686 build can run here
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
WINESERVER64=/usr/lib/wine/wineserver64
_wine=$WINE64  # the loader that creates and starts the prefix
_xvfb_pid=

wine32_ready() {
    # A 32-bit program runs here (the kernel may lack 32-bit support) and 32-bit Wine is
    # installed (scripts/deps installs it where 32-bit programs run).
    /usr/lib32/ld-linux.so.2 --version >/dev/null 2>&1 && [ -x "$WINE32" ]
}

wine_prefix_init() {
    # Creates the prefix once; a later call on a finished prefix costs nothing.
    local prefix=$1
    export WINEPREFIX=$prefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=;winedbg.exe=d"
    if [ ! -f "$prefix/.sitelark-ready" ]; then
        rm -rf "$prefix"
        mkdir -p "$prefix"
        # Made by the 32-bit loader (wine_session_start32), the prefix runs 32-bit programs.
        "$_wine" wineboot --init >/dev/null 2>&1 </dev/null || true
        "$WINESERVER64" -w
        # Without a window manager Wine waits about 2 s whenever a window hides.
        "$_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
        "$_wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
        "$WINESERVER64" -w
        touch "$prefix/.sitelark-ready"
    fi
}

xvfb_start() {
    # Xvfb picks a free display itself and names it on a descriptor, so two sessions
    # started at once never share one (a probe of the lock files could race).
    local named; named=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 </dev/null &
    _xvfb_pid=$!
    local n=
    for _ in $(seq 300); do
        n=$(tr -dc 0-9 <"$named")
        [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ] && break
        kill -0 "$_xvfb_pid" 2>/dev/null || break  # it could not start
        sleep 0.1
    done
    rm -f "$named"
    if [ -z "$n" ] || [ ! -e "/tmp/.X11-unix/X$n" ]; then
        # Window tests without a display would hang until their time-out: stop here.
        echo "Xvfb did not start: no display for the window tests" >&2
        kill "$_xvfb_pid" 2>/dev/null || true
        return 1
    fi
    export DISPLAY=":$n"
}

wine_session_start() {
    # $1 prefix; $2 "keep-display" to use the caller's DISPLAY instead of a private Xvfb.
    wine_prefix_init "$1"
    if [ "${2:-}" != keep-display ]; then xvfb_start || return 1; fi
    # A persistent server with all output away from the tests' pipes.
    "$WINESERVER64" -k >/dev/null 2>&1 || true
    "$WINESERVER64" -p30 >/dev/null 2>&1 </dev/null
    "$_wine" wineboot >/dev/null 2>&1 </dev/null || true
}

wine_prefix_dpi() {
    # $1 prefix, $2 dots per inch, $3 a finished prefix to copy (faster than a new one).
    # Windows takes the system DPI from LogPixels; the server must have ended before a
    # program starts for the value to count.
    local prefix=$1 dpi=$2 template=${3:-}
    if [ ! -f "$prefix/.sitelark-ready" ] && [ -n "$template" ] \
        && [ -f "$template/.sitelark-ready" ]; then
        rm -rf "$prefix"
        cp -a "$template" "$prefix"
        rm -f "$prefix/.sitelark-dpi"
    fi
    wine_prefix_init "$prefix"
    if [ "$(cat "$prefix/.sitelark-dpi" 2>/dev/null)" != "$dpi" ]; then
        "$_wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
            >/dev/null 2>&1 </dev/null
        "$WINESERVER64" -w
        echo "$dpi" >"$prefix/.sitelark-dpi"
    fi
}

wine_session_start_dpi() {
    # $1 prefix, $2 dots per inch, $3 template prefix (optional)
    wine_prefix_dpi "$1" "$2" "${3:-}"
    wine_session_start "$1"
}

wine_session_start32() {
    _wine=$WINE32
    wine_session_start "$@"
}

wine_session_stop() {
    "$WINESERVER64" -k >/dev/null 2>&1 || true
    if [ -n "$_xvfb_pid" ]; then kill "$_xvfb_pid" 2>/dev/null || true; wait "$_xvfb_pid" 2>/dev/null || true; fi
    _xvfb_pid=
    _wine=$WINE64
}
