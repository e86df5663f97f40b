#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those not installed yet.
# Usage: install-deps.sh run|test
set -euo pipefail

# help2man writes the manual page from --help; rsvg-convert (librsvg2-bin)
# draws the 256-pixel icons from their SVGs. libssl-dev: SHA-256 of level
# files (libcrypto, which uses the processor's SHA instructions).
build_packages=(build-essential cmake pkg-config zlib1g-dev libdeflate-dev libpng-dev
  libfltk1.3-dev libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev nlohmann-json3-dev
  libsndfile1-dev libao-dev libssl-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  help2man librsvg2-bin)
# clang-format-14: the formatting check. locales: localedef, for the tests under a locale whose decimal separator is a comma.
# The installed tree's checks: the launcher's and the description's
# validators, the file type database, and xdg-mime, which asks mimetype
# (libfile-mimeinfo-perl) outside a desktop environment.
test_packages=(xvfb xauth clang-14 clang-format-14 libclang-rt-14-dev locales
  desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl)

case "${1:-}" in
  run) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
