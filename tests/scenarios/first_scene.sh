# The game starts headless, boots into the lobby and answers the console.
source "$(dirname "$0")/lib.sh"

out=$(play <<SCRIPT
frames 2
dump
shown LobbyWnd
screenshot $WORK/title.png
SCRIPT
)
echo "$out"
echo "$out" | grep -q '^{"scene":"Lobby","windows":\["LobbyWnd"\],' || fail "dump does not show the lobby"
echo "$out" | grep -qx 'true' || fail "the lobby window is not shown"
[ "$(png_size "$WORK/title.png")" = "1280x720" ] || fail "screenshot is not 1280x720"

# An unknown command fails with exit 1 and names its line.
set +e
err=$(printf 'frames 1\n\nteleport home\n' | play 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 1 ] || fail "unknown command exited $code"
echo "$err" | grep -q '^line 3: unknown command "teleport"' || fail "error does not name line 3: $err"

# A bad command line exits 2; help and version exit 0.
set +e
"$RPG" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad option did not exit 2"
set -e
"$RPG" --help | grep -q -- '--script' || fail "help does not list --script"
"$RPG" --version | grep -q 'Silent Bells' || fail "version does not name the game"
echo OK
