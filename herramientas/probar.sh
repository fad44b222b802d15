#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer + UBSan and runs every test headless.
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/herramientas/preparar.sh"
# Warnings are errors here, so a new warning fails CI.
if [ -f "$RAIZ/build/asan/build.ninja" ]; then
  cmake -S "$RAIZ" -B "$RAIZ/build/asan" -DVELMORA_AVISOS_SON_ERRORES=ON > /dev/null
else
  cmake -S "$RAIZ" -B "$RAIZ/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Asan -DVELMORA_AVISOS_SON_ERRORES=ON > /dev/null
fi
"$RAIZ/herramientas/compilar.sh" Asan
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$RAIZ/tests/lsan.supp:print_suppressions=0"
cd "$RAIZ/build/asan"
ctest --output-on-failure -j "$(nproc)"
# Then every fuzz target for a short bounded time, eight side by side (about a minute in all).
FUZZ_SEGUNDOS="${FUZZ_SEGUNDOS:-15}" "$RAIZ/herramientas/fuzz.sh"
