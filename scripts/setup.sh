#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing,
# then configures and builds one preset. Sourced by ./play and ./test.
# The web preset needs more (the WebAssembly toolchain, a font subsetter, and
# for its browser test Chromium and Node); only it installs those.
set -euo pipefail

RB_PACKAGES=(cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libglm-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri)
# Only the benchmarks use these (Box2D runs beside our physics in one of them);
# the sanitizer build has no benchmarks and skips them.
RB_BENCH_PACKAGES=(libbox2d-dev)
# Only for the fuzz preset (./test fuzz): clang with libFuzzer and the sanitizers.
RB_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

RB_WEB_PACKAGES=(emscripten fonttools)
RB_WEB_TEST_PACKAGES=(chromium)

# rb_install_missing [web|webtest|bench|fuzz]: the desktop's packages, and the
# web build's (and its browser test's), the benchmarks' or the fuzz preset's
# when asked.
rb_install_missing() {
  local wanted=("${RB_PACKAGES[@]}")
  case "${1:-}" in
    web) wanted+=("${RB_WEB_PACKAGES[@]}") ;;
    webtest) wanted+=("${RB_WEB_PACKAGES[@]}" "${RB_WEB_TEST_PACKAGES[@]}") ;;
    bench) wanted+=("${RB_BENCH_PACKAGES[@]}") ;;
    fuzz) wanted+=("${RB_FUZZ_PACKAGES[@]}") ;;
  esac
  local missing=()
  if [ "${1:-}" = web ] || [ "${1:-}" = webtest ]; then
    # Node may come from elsewhere than Debian (its own packages carry npm):
    # only a machine without it gets Debian's.
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
  fi
  for p in "${wanted[@]}"; do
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

# The browser test's driver (playwright-core, pinned in tests/web/package-lock.json),
# installed from npm when missing or out of date. It drives Debian's Chromium;
# it never downloads a browser of its own.
rb_web_test_deps() {
  local dir=tests/web
  if [ ! -f "$dir/node_modules/.package-lock.json" ] || ! cmp -s "$dir/package-lock.json" "$dir/node_modules/.rb-lock"; then
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$dir/package-lock.json" "$dir/node_modules/.rb-lock"
  fi
}
