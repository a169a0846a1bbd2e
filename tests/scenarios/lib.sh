# Shared helpers of the scenario scripts: each script gets the rpg binary and the source folder.
set -euo pipefail
RPG="$1"
SRC="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints the commands that start a new game from the title and skip the opening: the elder then speaks on
# Millbrook.
start_new_game() {
  echo "frames 3"
  echo "press LobbyWnd onBtnNewClicked"
  echo "seconds 1"
  echo "press StartWnd onBtnSkipClicked"
  echo "seconds 1"
}

# Prints the commands that read N dialogue lines: a key completes a line, the next one after 0.5 s moves on.
read_lines() { for _ in $(seq 1 $(($1 * 2))); do echo "key space"; echo "seconds 0.6"; done; }

# Prints the commands that open the map's menu on its settings page.
open_settings() {
  echo "press MapUIWnd onBtnMenuClicked"
  echo "frames 2"
  echo "press PageSelectWnd onBtn04Clicked"
  echo "frames 2"
}

# Prints the commands that save from the map into slot N (1 to 10), through the settings page; the save
# screen stays open.
save_to_slot() {
  open_settings
  echo "press SettingWnd onBtnSaveClicked"
  echo "frames 2"
  echo "press SaveWnd/SaveItem[$(($1 - 1))] onItemClicked"
  echo "frames 2"
}

# Runs a console script given on standard input, headless, with a fresh data folder.
play() {
  "$RPG" --headless --data-dir "$WORK/data" --seed 1 --script - "$@"
}

# Line N of the output a script keeps in $out.
line() { echo "$out" | sed -n "$1p"; }

# Width and height of a PNG file, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
