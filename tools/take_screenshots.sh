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

# A new player: the loading screen, the main screen, the first rickshaw bought and its first cycle.
"$game" --data-dir "$work/new" >"$work/game.log" 2>&1 &
game_pid=$!
xdotool search --sync --name "Fare Empire" >/dev/null
shot loading
sleep 2
shot main-start
click 648 425
sleep 0.5
click 138 434
sleep 1
shot main-first-rickshaw
stop

# A few minutes into the game: three lines running, two of them managed.
mkdir -p "$work/later"
printf '%s\n' 'frames 60' 'pause' 'quit' | "$game" --headless --data-dir "$work/later" >/dev/null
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
click 540 655; sleep 0.5; shot panel-achievements; click 952 132
stop

# The mini-games: the three free tries played through the driver, so the refill counts down,
# then coins to play with and a generator state whose next coin pull wins (found by pulling
# through the driver after a restart).
mkdir -p "$work/games"
pull=('click Panels/MiniGames/Card/PlayFree' 'frames 10' 'click SlotMachine/Lever' 'advance 5' 'back' 'frames 3')
printf '%s\n' 'frames 200' 'click MainScreen/GamesButton' "${pull[@]}" "${pull[@]}" "${pull[@]}" \
    'settings set Coins int 50' 'random seed daa66d2c7ddf743f' 'pause' 'quit' |
    "$game" --headless --data-dir "$work/games" >/dev/null
start "$work/games"
click 105 1655; sleep 1; shot minigames-countdown
click 540 1475; sleep 0.5; shot minigames-odds; click 952 205
click 540 805; sleep 2; click 540 1105; sleep 0.3; shot minigames-reels-spinning
sleep 5; shot minigames-win
click 540 1285; sleep 1
click 540 1275; sleep 2; click 540 925; click 370 1285; sleep 0.5; shot minigames-race
sleep 6; shot minigames-race-result
stop
echo "screenshots in $out"
