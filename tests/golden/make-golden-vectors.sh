#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the golden vectors in tests/golden with the x87 unit of this x86-64 machine, in a build
# of its own (./build-golden). Commit the files only after checking why they changed.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-golden -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-golden --target make_golden_vectors
LC_ALL=C build-golden/tests/golden/make_golden_vectors tests/golden
