#!/usr/bin/env bash
# Shoots the screenshots of docs/screens/ with the game's --open under the offscreen driver:
#   tools/screens/shoot.sh [GAME] [OUT]
# A window that is not registered in this build is reported and left out.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
GAME="${1:-$ROOT/build/src/app/sweetnine}"
OUT="${2:-$ROOT/docs/screens}"
SIZE="320x568"
# file, window, fight (0: the main screen)
SHOTS=(
  "main UI_Main 0"
  "level UI_Fight_Head 2"
  "pk UI_Fight_PkHead 10000"
  "fuben UI_Fight_FubenHead 2001"
  "start-game UI_Main_StartGame 0"
  "shop UI_Common_ShopCenter 0"
  "pk-challenge UI_PK_Challenge 0"
  "settings UI_Main_Setting 0"
  "lottery UI_Lottery 0"
  "activity UI_Main_Activity 0"
)
mkdir -p "$OUT"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
for shot in "${SHOTS[@]}"; do
  read -r file window fight <<<"$shot"
  args=(--content "$ROOT/content" --writable "$work/$file" --seed 1 --size "$SIZE" --open "$window"
        --screenshot "$OUT/$file.png" --frames 240)
  [ "$fight" != 0 ] && args+=(--fight "$fight")
  if "$GAME" "${args[@]}" 2>"$work/$file.err"; then
    echo "shot $file.png ($window)"
  else
    echo "left out $file.png: $(grep -v '^ALSA' "$work/$file.err" | tail -1)"
  fi
done
