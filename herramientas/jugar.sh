#!/usr/bin/env bash
# Sets up what is missing, builds the client and runs it (offline unless a server is set).
# Arguments after the script name go to the game: ./herramientas/jugar.sh -- --servidor=...
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/herramientas/preparar.sh"
# Only the game and its resources: no tests, benchmarks or tools before a first game.
"$RAIZ/herramientas/compilar.sh" Release velmora
exec "$RAIZ/build/release/velmora" "$@"
