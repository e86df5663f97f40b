#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those not installed yet.
# Usage: install-deps.sh run|test
set -euo pipefail

build_packages=(build-essential cmake pkg-config zlib1g-dev libpng-dev
  libfltk1.3-dev libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev)
# locales: localedef, for the tests under a locale whose decimal separator is a comma.
test_packages=(xvfb xauth clang-14 libclang-rt-14-dev locales)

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
