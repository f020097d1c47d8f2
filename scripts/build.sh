#!/usr/bin/env bash
# Configures and builds Corvane, its tests and benchmarks in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ -n "${CI:-}" ] && werror=ON
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DCORVANE_WERROR="$werror" >/dev/null
cmake --build build --parallel "$(nproc)"
