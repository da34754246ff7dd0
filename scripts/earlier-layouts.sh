#!/usr/bin/env bash
# Prints, from the git history, the SHA-256 of every earlier text of each shipped report
# layout (resources/reports/*.json), as the rows of src/output/EarlierLayouts.tsv: a
# layout in a school's report folder whose text is one of these was installed by an
# earlier version and never edited, so the program puts the current one in its place.
# Run it after changing a shipped layout and commit what it prints:
#   bash scripts/earlier-layouts.sh > src/output/EarlierLayouts.tsv
set -euo pipefail
cd "$(dirname "$0")/.."
for path in resources/reports/*.json; do
  name=$(basename "$path")
  current=$(sha256sum <"$path" | cut -c1-64)
  git log --format=%H -- "$path" | while read -r commit; do
    git show "$commit:$path" 2>/dev/null | sha256sum | cut -c1-64
  done | sort -u | grep -vx "$current" | sed "s/^/$name\t/" || true
done
