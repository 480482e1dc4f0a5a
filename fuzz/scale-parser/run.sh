#!/usr/bin/env bash
# Builds the scale parser's libFuzzer target with clang and runs it for a
# bounded time: fuzz/scale-parser/run.sh [SECONDS] (default 5). Needs clang
# and the project built in build/ (the parser's helpers come from the
# plug-in library). Exits non-zero when the fuzzer finds a failing input,
# which it leaves in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-5}"
out=build/fuzz
mkdir -p "$out/corpus"
cp -n fuzz/scale-parser/seeds/* "$out/corpus/" 2>/dev/null || true
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc $(pkg-config --cflags Qt6Core Qt6SerialPort) \
  fuzz/scale-parser/fuzz_balanca.cpp src/devices/U_RotinaBalanca.cpp \
  -Lbuild/bin -lkorvapcp -Wl,-rpath,"$PWD/build/bin" $(pkg-config --libs Qt6Core) \
  -o "$out/fuzz_balanca"
cd "$out"
./fuzz_balanca -max_total_time="$seconds" -max_len=512 -print_final_stats=1 corpus
