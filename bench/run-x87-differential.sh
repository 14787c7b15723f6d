#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The x87 unit against the MPFR extended type over 10^7 generated designs (the test suite runs
# 10^6): results and fault kinds must agree bit for bit. Needs an x86-64 build with the tests,
# ./build by default: bench/run-x87-differential.sh [BUILD_DIR] [CASES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cases=${2:-10000000}
cmake --build "$build" --target x87_differential_tests
ORMIZA_DIFFERENTIAL_CASES=$cases "$build/tests/extended/x87_differential_tests" \
    --gtest_filter=X87Differential.CalculationGivesTheSameBitsAndFaults
