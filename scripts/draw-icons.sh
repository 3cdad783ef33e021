#!/usr/bin/env bash
# Draws the interface's icons (scripts/icons/DrawIcons.cpp) into qml/*/resources/images. Run it
# after changing a drawing and commit the PNGs; the build only packs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$work/DrawIcons" "$root/scripts/icons/DrawIcons.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/DrawIcons" "$root/qml"
