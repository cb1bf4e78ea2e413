#!/bin/sh
# Each case damages one file of a copy of the content; the level runner must refuse to open
# level 2 (exit non-zero) and name the file and the reason.
# usage: damaged_content.sh RUNNER CONTENT WORKDIR
set -u
runner="$1"; content="$2"; work="$3"
failures=0

check() { # name expected-text damage-command...
  name="$1"; expected="$2"; shift 2
  dir="$work/$name"
  rm -rf "$dir" && mkdir -p "$dir" && cp -r "$content" "$dir/content" || exit 2
  (cd "$dir/content" && sh -c "$*") || exit 2
  if "$runner" 2 --seed 1 --content "$dir/content" --writable "$dir/w" >"$dir/out" 2>"$dir/err"; then
    echo "FAIL $name: the runner exited 0"; failures=$((failures + 1))
  elif ! grep -qF "$expected" "$dir/out" || ! grep -qF "$expected" "$dir/err" || ! grep -qF "$expected" "$dir/w/errors.log"; then
    echo "FAIL $name: \"$expected\" not on the output, standard error and the log"; cat "$dir/out" "$dir/err"
    failures=$((failures + 1))
  else
    echo "ok $name"; rm -rf "$dir"
  fi
}

check missing-map "Level_2.tmx: level map of fight 2: missing" "rm Levelmap/Level_2.tmx"
check damaged-map "Level_2.tmx: level map of fight 2: damaged XML" "printf '<map width=' > Levelmap/Level_2.tmx"
check damaged-screen "Fight_BG.json: damaged: " "printf '{\"widgetTree\": [' > UI/Fight_BG.json"
check damaged-armature "UI_xiaochu_hong.ExportJson: damaged: " "printf '{}' > Animation/UI_xiaochu_hong.ExportJson"
check damaged-sheet "board.plist: damaged: " "printf 'not a sheet' > res/board.plist"
check damaged-picture "board.png: damaged: " "printf 'PNG?' > res/board.png"
check extra-cell "FightConfig.csv: row 5 (fight 2): 26 cells where the table has 25" \
  "sed -i '5s/\r\$/,1\r/' scp/FightConfig.csv"
check missing-cell "FightConfig.csv: row 5 (fight 2): 24 cells where the table has 25" \
  "sed -i '5s/,[^,]*\r\$/\r/' scp/FightConfig.csv"
check no-colours "FightConfig.csv: fight 2: the six colour weights cannot fill a board" \
  "awk 'BEGIN{FS=OFS=\",\"} NR==5{for(i=16;i<=21;i++)\$i=0} {print}' scp/FightConfig.csv > t && mv t scp/FightConfig.csv"
exit $failures
