# The whole campaign from the title to the ending, played by player inputs only on the shipped tables with
# their random encounters: see playthrough.py. A third argument (or PLAYTHROUGH_SEED) picks another seed.
source "$(dirname "$0")/lib.sh"
seed="${3:-${PLAYTHROUGH_SEED:-1}}"
python3 -B "$SRC/tests/scenarios/playthrough.py" "$RPG" "$SRC" "$WORK/data" "$seed" > "$WORK/out.txt" 2>&1 ||
  fail "seed $seed: $(tail -20 "$WORK/out.txt")"
[ -f "$WORK/data/byXML1.txt" ] || fail "seed $seed: the playthrough's save is not in slot 1"
grep -q '^OK$' "$WORK/out.txt" || fail "seed $seed: the playthrough did not reach its end"
echo OK
