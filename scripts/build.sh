#!/usr/bin/env bash
# Configures and builds Corvane, its tests and benchmarks in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR="$werror" >/dev/null
cmake --build build --parallel "$(nproc)"
