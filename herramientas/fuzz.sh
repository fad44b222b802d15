#!/usr/bin/env bash
# fuzz.sh [--largo [segundos]] [objetivo...]
# Builds the fuzz targets (tests/fuzz/*.cpp) with clang-14, libFuzzer,
# AddressSanitizer and UBSan in build/fuzz, and runs each over its seeds
# (tests/fuzz/semillas/<objetivo>/ plus the binary ones written at build time)
# and the corpus it grew before (build/fuzz/corpus/<objetivo>/).
#   (no option)  a short bounded run: FUZZ_SEGUNDOS each (15 by default), as the test command does
#   --largo [s]  a longer campaign: s seconds each (1800 by default)
# First every target replays its committed seeds once: a fault there is a
# regression and fails the run. Then each fuzzes for its time; a new finding
# leaves its input in build/fuzz/hallazgos/ and is reported. In the short run
# (the test command's) a new finding is reported without failing, so that a
# finding depends on no one's luck at landing time; in a long campaign it
# fails the run. The executions of every target are added to build/fuzz/registro.txt.
# VELMORA_CON_PCH=OFF builds without precompiled headers (checkouts sharing a
# compiler cache).
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
DIR="$RAIZ/build/fuzz"
SEGUNDOS="${FUZZ_SEGUNDOS:-15}"
LARGO=0
if [ "${1:-}" = "--largo" ]; then
  shift
  LARGO=1
  SEGUNDOS=1800
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then SEGUNDOS="$1"; shift; fi
fi

objetivos=("$@")
if [ ${#objetivos[@]} -eq 0 ]; then
  for f in "$RAIZ"/tests/fuzz/*.cpp; do objetivos+=("$(basename "$f" .cpp)"); done
fi

if [ ! -f "$DIR/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$RAIZ" -B "$DIR" -G Ninja -DCMAKE_BUILD_TYPE=Asan -DVELMORA_FUZZ=ON -DVELMORA_AVISOS_SON_ERRORES=ON \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DVELMORA_CON_PCH="${VELMORA_CON_PCH:-ON}" > /dev/null
fi
metas=(semillas_fuzz)
for o in "${objetivos[@]}"; do metas+=("fuzz_$o"); done
cmake --build "$DIR" -j "$(nproc)" --target "${metas[@]}"

export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
# Leaks are the tests' concern; here a report is a read or write out of bounds or undefined behaviour.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$DIR/semillas_fuzz" "$DIR/semillas"
mkdir -p "$DIR/semillas/sonido"
cp "$RAIZ"/tests/fixtures/sonido/*.ogg "$DIR/semillas/sonido/"
# The font target starts from the game's own display and body fonts.
mkdir -p "$DIR/semillas/fuente"
cp "$DIR"/res/fonts/cinzel.woff2 "$DIR"/res/fonts/inter.woff2 "$DIR/semillas/fuente/" 2>/dev/null || true
mkdir -p "$DIR/hallazgos"

# One target: its committed seeds replayed once, then its bounded run. Its
# outcome goes to $DIR/estado_<target> ("ok", "semilla" or "hallazgo").
correr() {
  local o="$1" corpus="$DIR/corpus/$1" salida="$DIR/ultima_$1.txt" estado="$DIR/estado_$1"
  # Inputs up to 64 KB, except font files, which are larger than that whole.
  local largo=65536
  [ "$o" = fuente ] && largo=524288
  # A run of the world scene touches tens of thousands of coverage features;
  # the entropic schedule's bookkeeping per feature then costs several times
  # the run itself (mundo 144 runs/s with it, 845 without; fotos_mundo 78 and 1,271).
  # The welcome script's run draws every text it holds, thousands of features too.
  # Leaks are not looked for (ASAN_OPTIONS above), so libFuzzer's second run
  # of every input that frees less than it takes would find nothing.
  local opciones=(-detect_leaks=0)
  case "$o" in mundo | fotos_mundo | paneles_mundo | bienvenida) opciones+=(-entropic=0) ;; esac
  local semillas=()
  mkdir -p "$corpus"
  [ -d "$RAIZ/tests/fuzz/semillas/$o" ] && semillas+=("$RAIZ/tests/fuzz/semillas/$o")
  [ -d "$DIR/semillas/$o" ] && semillas+=("$DIR/semillas/$o")
  if [ ${#semillas[@]} -gt 0 ]; then
    if ! "$DIR/fuzz_$o" -runs=0 -timeout=20 -rss_limit_mb=2560 "${semillas[@]}" > "$salida" 2>&1; then
      echo semilla > "$estado"
      return 0
    fi
  fi
  if ! "$DIR/fuzz_$o" -max_total_time="$SEGUNDOS" -timeout=20 -rss_limit_mb=2560 -max_len="$largo" "${opciones[@]}" \
      -print_final_stats=1 -artifact_prefix="$DIR/hallazgos/$o-" "$corpus" "${semillas[@]}" > "$salida" 2>&1; then
    echo hallazgo > "$estado"
    return 0
  fi
  echo ok > "$estado"
}
export -f correr
export DIR RAIZ SEGUNDOS

# The targets run side by side (each fuzzer is one thread), at most eight at
# a time so that their memory stays within a small machine's.
paralelos=$(nproc)
[ "$paralelos" -gt 8 ] && paralelos=8
for o in "${objetivos[@]}"; do rm -f "$DIR/estado_$o"; done
echo "[fuzz] ${#objetivos[@]} objetivos, ${SEGUNDOS} s cada uno, $paralelos a la vez"
printf '%s\n' "${objetivos[@]}" | xargs -P "$paralelos" -I{} bash -c 'correr "$1"' _ {}

hallazgos=0
regresiones=0
for o in "${objetivos[@]}"; do
  salida="$DIR/ultima_$o.txt"
  case "$(cat "$DIR/estado_$o" 2>/dev/null || echo semilla)" in
    semilla)
      tail -60 "$salida"
      echo "[fuzz] $o: una semilla guardada falla (regresión)" >&2
      regresiones=$((regresiones + 1)) ;;
    hallazgo)
      tail -60 "$salida"
      echo "$(date -u +%FT%TZ) $o ${SEGUNDOS}s HALLAZGO" >> "$DIR/registro.txt"
      echo "[fuzz] $o: HALLAZGO NUEVO; la entrada está en $DIR/hallazgos/ (hacerla prueba y arreglarla)" >&2
      hallazgos=$((hallazgos + 1)) ;;
    *)
      ejecuciones=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$salida" | grep -o '[0-9]*$' || echo "?")
      echo "$(date -u +%FT%TZ) $o ${SEGUNDOS}s ejecuciones=$ejecuciones sin_hallazgos" >> "$DIR/registro.txt"
      echo "[fuzz] $o: $ejecuciones ejecuciones, nada encontrado" ;;
  esac
done
[ "$regresiones" -eq 0 ] || exit 1
if [ "$hallazgos" -gt 0 ]; then
  echo "[fuzz] $hallazgos objetivos con hallazgos nuevos: ver $DIR/hallazgos/" >&2
  [ "$LARGO" = 1 ] && exit 1
fi
exit 0
