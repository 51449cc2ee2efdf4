#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing,
# then configures and builds one preset. Sourced by ./play and ./test.
set -euo pipefail

RB_PACKAGES=(cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libglm-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri)

rb_install_missing() {
  local missing=()
  for p in "${RB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

rb_build() {
  local preset="$1"; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" "$@"
}
