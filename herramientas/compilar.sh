#!/usr/bin/env bash
# compilar.sh <Debug|Release|Asan> [targets...]: configure (once) and build in build/<type>.
# VELMORA_JOBS caps the parallel jobs (all cores by default).
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
TIPO="${1:-Release}"; shift || true
DIR="$RAIZ/build/$(echo "$TIPO" | tr 'A-Z' 'a-z')"
if [ ! -f "$DIR/build.ninja" ]; then
  cmake -S "$RAIZ" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE="$TIPO"
fi
cmake --build "$DIR" -j "${VELMORA_JOBS:-$(nproc)}" ${1:+--target "$@"}
