#!/usr/bin/env bash
# Fails when a file of an area of src/ includes a header of an area above
# it. The ladder is the one the build states (src/CMakeLists.txt): an area
# may include its own headers and those of the areas listed for it.
set -euo pipefail
src="${1:?usage: check-includes.sh SRC_FOLDER}"

declare -A below=(
  [entry]=""
  [framework]="entry"
  [devices]="entry framework"
  [labels]="entry framework devices"
  [station]="entry framework devices labels"
  [parameters]="entry framework devices labels"
  [exports]="entry framework devices labels station parameters"
)

status=0
for area in "${!below[@]}"; do
  [ -d "$src/$area" ] || continue
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    included="$(sed -E 's/^.*#include "([^/"]+)\/.*$/\1/' <<<"${rest#*:}")"
    [ -d "$src/$included" ] || continue
    [ "$included" = "$area" ] && continue
    if [[ " ${below[$area]} " != *" $included "* ]]; then
      echo "$file:$line: $area includes from $included, which is not below it" >&2
      status=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$src/$area" || true)
done
# Every area is on the ladder.
for dir in "$src"/*/; do
  area="$(basename "$dir")"
  if [ -z "${below[$area]+set}" ]; then
    echo "$src/$area: an area the layering does not place" >&2
    status=1
  fi
done
exit $status
