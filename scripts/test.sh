#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test offscreen: once in a
# plain build, once with AddressSanitizer and UndefinedBehaviorSanitizer; the
# record decoder is fuzzed briefly in between.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
# A real print queue (CUPS with its PDF printer as default) for the printing
# test; without one that test says so and skips.
QUIRENDOLA_CUPS_PDF_OUT=$(scripts/start-print-queue.sh) || echo "No print queue: the real-queue test will skip."
export QUIRENDOLA_CUPS_PDF_OUT
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# A short fuzzing run of every fuzz target; only those targets are built.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQUIRENDOLA_FUZZ=ON -DQUIRENDOLA_BENCH=OFF
fuzz_targets=()
for src in fuzz/fuzz_*.cpp; do
    if [ -e "$src" ]; then fuzz_targets+=("$(basename "$src" .cpp)"); fi
done
if ((${#fuzz_targets[@]})); then
    cmake --build build-fuzz -j "$jobs" --target "${fuzz_targets[@]}"
    for t in "${fuzz_targets[@]}"; do
        mkdir -p "build-fuzz/fuzz/corpus-$t"
        # The fuzzer's progress lines go to a log; it is shown only on a failure.
        if ! (cd build-fuzz/fuzz && "./$t" -max_total_time=20 "corpus-$t" > "$t.log" 2>&1); then
            tail -n 60 "build-fuzz/fuzz/$t.log"
            exit 1
        fi
        echo "$t: $(grep -o 'Done [0-9]* runs.*' "build-fuzz/fuzz/$t.log")"
    done
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIRENDOLA_SANITIZE=ON \
      -DQUIRENDOLA_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
