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

# A screenshot that cannot be written fails its line.
set +e
err=$(printf 'frames 1\nscreenshot /dev/full\n' | play 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 1 ] || fail "a screenshot to a full disk exited $code"
echo "$err" | grep -q '^line 2: cannot write /dev/full: ' || fail "the failed screenshot is not explained: $err"

# A script file beginning with a byte-order mark reads its first line.
printf '\xEF\xBB\xBFframes 2\nshown LobbyWnd\n' > "$WORK/bom.txt"
[ "$("$RPG" --headless --data-dir "$WORK/data" --script "$WORK/bom.txt")" = "true" ] ||
  fail "a script with a byte-order mark did not run"

# A script that is a folder, or an empty data folder, is a bad command line.
set +e
err=$("$RPG" --headless --data-dir "$WORK/data" --script "$WORK" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 2 ] || fail "a folder as the script exited $code"
echo "$err" | grep -q "is a directory" || fail "the folder script is not explained: $err"
set +e
err=$(printf 'frames 1\n' | "$RPG" --headless --data-dir "" --script - 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 2 ] || fail "an empty --data-dir exited $code"
echo "$err" | grep -q -- "--data-dir needs a value, not an empty one" || fail "the empty data folder is not explained: $err"

# A bad command line exits 2; help and version exit 0.
set +e
"$RPG" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "bad option did not exit 2"
set -e
"$RPG" --help | grep -q -- '--script' || fail "help does not list --script"
"$RPG" --version | grep -q 'Silent Bells' || fail "version does not name the game"
echo OK
