# The content we ship passes the content checker: every row, text, picture, sound and map it names is there.
source "$(dirname "$0")/lib.sh"

if ! out=$("$RPG" --check-content 2>&1); then
  echo "$out" | head -40
  fail "the shipped content has faults"
fi
echo "$out"
echo OK
