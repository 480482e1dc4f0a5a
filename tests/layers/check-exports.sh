#!/usr/bin/env bash
# Fails unless the plug-in exports exactly its four C functions: the host
# resolves them by name, and nothing else of the library is its interface.
set -euo pipefail
plugin="${1:?usage: check-exports.sh LIBRARY}"
expected=$'DBSync\nEx_F_ImpressaoEtiquetasLogin\nEx_F_ParametroPCP\nLibExit'
# Defined functions whose names are not C++-mangled.
found="$(nm -D --defined-only "$plugin" | awk '$2 ~ /^[TtWi]$/ && $3 !~ /^_Z/ { print $3 }' | sort)"
if [ "$found" != "$expected" ]; then
  echo "C functions exported by $plugin:" >&2
  echo "$found" >&2
  echo "expected:" >&2
  echo "$expected" >&2
  exit 1
fi
