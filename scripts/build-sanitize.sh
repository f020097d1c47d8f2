#!/usr/bin/env bash
# Configures and builds the sanitizer build in build-sanitize/: clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries instrumented
# for libFuzzer and the fuzz targets of fuzz/. With arguments, builds only
# those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are the GCC build's business (build.sh); clang's differ.
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DCORVANE_WERROR=OFF \
    -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_BUILD_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
    cmake --build build-sanitize --parallel "$(nproc)" --target "$@"
else
    cmake --build build-sanitize --parallel "$(nproc)"
fi
