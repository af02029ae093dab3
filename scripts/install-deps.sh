#!/usr/bin/env bash
# Installs every package the build, the tests and the benchmarks need on Debian 12.
# Idempotent: returns at once when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-pdf-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
  qt6-webengine-dev
  fonts-ipafont-gothic
  libzip-dev libpcre2-dev libre2-dev poppler-utils
  libenchant-2-dev hunspell-en-us
  xdg-utils
  xvfb xdotool openbox xclip x11-utils
  libbenchmark-dev
  dictd dict-gcide dictfmt whitakers-words
  clang-format clang-tidy desktop-file-utils
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
