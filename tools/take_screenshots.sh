#!/usr/bin/env bash
# Takes the screenshots under docs/screenshots: the game in a real window under Xvfb,
# clicked with xdotool as a player would. Needs Xvfb, xdotool and ImageMagick.
# Usage: tools/take_screenshots.sh [path/to/fare-empire]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/fare-empire}
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: Xvfb writes the number it took.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 720x1280x24 >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy

# The window is 540 x 960 at (90, 160): layout units are halved and offset.
click() { xdotool mousemove $((90 + $1 / 2)) $((160 + $2 / 2)) click 1; sleep 0.4; }
shot() { import -window root -crop 540x960+90+160 +repage "$out/$1.png"; }
start() {
    "$game" --data-dir "$1" >"$work/game.log" 2>&1 &
    game_pid=$!
    xdotool search --sync --name "Fare Empire" >/dev/null
    sleep 2
}
stop() { kill "$game_pid"; wait "$game_pid" || true; game_pid=""; }

# A new player: the loading screen, the welcome, the guide's first note, the first rickshaw
# bought and its first cycle.
"$game" --data-dir "$work/new" >"$work/game.log" 2>&1 &
game_pid=$!
xdotool search --sync --name "Fare Empire" >/dev/null
shot loading
sleep 2
shot tutorial-welcome
click 952 622
sleep 0.5
shot main-start
click 648 425
sleep 0.5
click 138 434
sleep 1
shot main-first-rickshaw
stop

# A store the guide has already shown everything in.
guided() {
    mkdir -p "$1"
    printf '%s\n' 'frames 60' 'pause' 'quit' | "$game" --headless --data-dir "$1" >/dev/null
    printf '%s\n' 'settings set TutorialIntroComplete int 1' 'settings set TutorialManagersComplete int 1' \
        'settings set TutorialInvestorsComplete int 1' | "$game" --headless --data-dir "$1" >/dev/null
}

# The guide's managers phase: the introduction done, enough cash for the first manager.
mkdir -p "$work/managers"
printf '%s\n' 'frames 60' 'pause' 'quit' | "$game" --headless --data-dir "$work/managers" >/dev/null
doc='{"OwnedGenerators":{"0":12},"StoredBalance":1000,"LocalDataPorted":true,"SessionCount":1}'
printf '%s\n' "settings set playerData string $doc" 'settings set TutorialIntroComplete int 1' |
    "$game" --headless --data-dir "$work/managers" >/dev/null
start "$work/managers"
shot tutorial-managers
click 960 1835
sleep 0.5
shot tutorial-managers-menu
stop

# The fifth start brings the first flash sale; its button opens the offer.
guided "$work/sale"
doc='{"OwnedGenerators":{"0":12},"StoredBalance":1000,"LocalDataPorted":true,"SessionCount":4}'
printf '%s\n' "settings set playerData string $doc" | "$game" --headless --data-dir "$work/sale" >/dev/null
start "$work/sale"
click 105 1655
sleep 0.5
shot flash-sale
stop

# A few minutes into the game: three lines running, two of them managed.
guided "$work/later"
doc='{"OwnedGenerators":{"0":34,"1":14,"2":6},"HiredManagers":{"0":true,"1":true},"StoredBalance":18734.5,"LocalDataPorted":true,"Level":3,"CurrentXP":1800,"XPLevelLimit":3000,"SessionCount":2}'
printf '%s\n' "settings set playerData string $doc" | "$game" --headless --data-dir "$work/later" >/dev/null
start "$work/later"
sleep 3
# Reaching units already owned announces their achievements; tap the cards away.
for _ in 1 2 3 4 5 6; do click 400 106; done
sleep 1
shot main-later
click 120 1835; sleep 0.5; shot panel-upgrades
# Too few coins to research quick buy: the popup opens above the upgrades panel.
click 810 1745; shot popup-over-upgrades; click 540 1135; click 952 152
click 330 1835; shot panel-managers; click 952 132
click 540 1835; shot panel-investors; click 952 282
click 920 85; shot panel-coin-store; click 952 132
click 750 1835; shot panel-boost; click 952 582
click 960 1835; shot panel-menu
click 540 1010; sleep 0.5; shot panel-achievements; click 952 132
stop
echo "screenshots in $out"
