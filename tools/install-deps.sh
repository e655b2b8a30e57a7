#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, asking apt-get
# only for those that are missing (so it also works offline on a machine that has all).
set -euo pipefail
pkgs=(
  build-essential cmake pkg-config git zip unzip python3
  libsdl2-dev libglew-dev libturbojpeg0-dev libstb-dev libcurl4-openssl-dev libssl-dev
  libzzip-dev zlib1g-dev libsimpleini-dev libopenal-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  fonts-open-sans libfreetype-dev
  fonts-font-awesome
  groff
  desktop-file-utils
  xvfb xauth libgl1-mesa-dri libglx-mesa0 mesa-utils
)
missing=()
for p in "${pkgs[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
