#!/usr/bin/env bash
# Installs the Debian packages Vorlo needs to build, test and run; only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config          # compiler and build
  libglfw3-dev libglew-dev libimgui-dev     # window, GL entry points, GUI
  libstb-dev                                # stb_image_write, for writing PNG screenshots from the program
  nlohmann-json3-dev                        # reading and writing the track and curves files
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils     # virtual display and software GL
  mesa-vulkan-drivers                       # lavapipe, under zink: the reference images' second driver
  clang libclang-rt-14-dev                  # libFuzzer and the sanitizers, for scripts/fuzz.sh
  xdotool imagemagick x11-utils libx11-dev  # driving, closing and photographing the window
  ffmpeg                                    # encoding recordings to MP4 (and ffprobe, to check them)
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Need root or sudo to install: ${missing[*]}"; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
