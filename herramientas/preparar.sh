#!/usr/bin/env bash
# Installs the Debian 12 packages the client needs to build, run and test.
# Does nothing when everything is already there.
set -euo pipefail

# Without recommended packages nothing brings the certificate authorities:
# ca-certificates is named, or every HTTPS request fails. The fonts are the
# four the build turns into the interface's fonts (cmake/fuentes.cmake);
# clang-14 and libFuzzer build the fuzz targets (herramientas/fuzz.sh).
PAQUETES=(
  cmake ninja-build g++ pkg-config ccache ca-certificates
  libsdl2-dev libepoxy-dev libglm-dev libtinygltf-dev libstb-dev
  libfreetype-dev libopenal-dev libcurl4-openssl-dev nlohmann-json3-dev libsimdjson-dev
  libphysfs-dev libssl-dev libwebp-dev libjpeg62-turbo-dev libvorbis-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang-14 libfuzzer-14-dev
  libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libopenal1
  woff2 fonts-inter-variable fonts-dejavu-core fonts-symbola fonts-linuxlibertine
  espeak-ng
)

faltan=()
for p in "${PAQUETES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  exit 0
fi

echo "[preparar] faltan paquetes: ${faltan[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "[preparar] hace falta ser root (o tener sudo) para instalar: apt-get install ${faltan[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${faltan[@]}"
