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
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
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
click 975 1315
sleep 0.5
shot flash-sale
stop

# A few minutes into the game: three lines running, two of them managed.
guided "$work/later"
doc='{"OwnedGenerators":{"0":34,"1":14,"2":6},"HiredManagers":{"0":true,"1":true},"StoredBalance":18734.5,"LocalDataPorted":true,"Level":3,"CurrentXP":1800,"XPLevelLimit":3000,"SessionCount":2}'
printf '%s\n' "settings set playerData string $doc" 'settings set Coins int 60' | "$game" --headless --data-dir "$work/later" >/dev/null
start "$work/later"
sleep 3
# Reaching units already owned announces their achievements; tap the cards away.
for _ in 1 2 3 4 5 6; do click 400 106; done
sleep 1
shot main-later
click 120 1835; sleep 0.5; shot panel-upgrades
# Too few coins to research quick buy: the popup opens above the upgrades panel.
click 810 1745; shot popup-over-upgrades; click 320 1135; click 952 152
click 330 1835; shot panel-managers; click 952 132
click 540 1835; shot panel-investors; click 952 282
click 920 85; shot panel-coin-store; click 952 132
click 750 1835; shot panel-boost; click 952 582
click 960 1835; shot panel-menu
click 310 935; sleep 0.5; shot panel-achievements; click 952 132
# The shop from the menu, then the rickshaws enhanced for the 60 coins.
click 960 1835; click 770 545; sleep 0.5; shot panel-shop; click 952 132
click 210 362; sleep 0.5; shot popup-enhance
click 400 1265; sleep 1; shot main-enhanced
click 540 570; sleep 0.5; shot panel-achievements; click 952 132
# The items tab of the upgrades screen, then the badges screen from the menu and a badge's details.
click 120 1835; click 845 275; sleep 0.5; shot panel-items; click 952 152
click 960 1835; click 770 935; sleep 0.5; shot panel-badges
click 230 330; sleep 0.5; shot popup-badge-details; click 540 1300
stop

# Late in a first run: the investor screen says what a claim would do to profit.
guided "$work/rich"
doc='{"OwnedGenerators":{"0":150,"1":120,"2":100,"3":90,"4":75,"5":60,"6":50,"7":40,"8":25},"HiredManagers":{"0":true,"1":true,"2":true,"3":true,"4":true,"5":true,"6":true,"7":true,"8":true},"StoredBalance":3.2e14,"LifetimeEarnings":4.0e15,"LocalDataPorted":true,"Level":9,"CurrentXP":1800,"XPLevelLimit":9000,"SessionCount":4}'
printf '%s\n' "settings set playerData string $doc" | "$game" --headless --data-dir "$work/rich" >/dev/null
start "$work/rich"
sleep 3
for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do click 400 106; done
sleep 1
click 540 1835; sleep 0.5; shot panel-investors-claim
stop
# The online screens against the game's own service on 127.0.0.1, with a certificate made here:
# two players on the boards, a promo code redeemed, an achievement unlocked.
server=${2:-$(dirname "$game")/server/fare-empire-server}
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/key.pem" \
    -out "$work/cert.pem" -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null
"$server" codes --db "$work/service.db" add --coins 50 --uses 1 --code WELCOME50 >/dev/null
"$server" serve --db "$work/service.db" --listen 127.0.0.1:0 --cert "$work/cert.pem" --key "$work/key.pem" \
    >"$work/port" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
online() {
    guided "$1"
    printf '%s\n' "settings set ONLINE_SERVICE_URL string https://127.0.0.1:$(head -n1 "$work/port")" \
        "settings set ONLINE_SERVICE_CA_FILE string $work/cert.pem" | "$game" --headless --data-dir "$1" >/dev/null
}
# Another player with an hour played, then this one with two, a hundred rickshaws and level 7.
online "$work/rival"
printf '%s\n' 'frames 120' 'clock +3600' 'pause' 'frames 120' 'quit' | "$game" --headless --data-dir "$work/rival" >/dev/null
online "$work/online"
doc='{"OwnedGenerators":{"0":100},"StoredBalance":500.0,"LocalDataPorted":true,"Level":7,"SessionCount":2}'
printf '%s\n' "settings set playerData string $doc" | "$game" --headless --data-dir "$work/online" >/dev/null
printf '%s\n' 'frames 180' 'clock +7200' 'pause' 'frames 120' 'quit' | "$game" --headless --data-dir "$work/online" >/dev/null
start "$work/online"
sleep 2
for _ in 1 2 3; do click 400 106; done
click 960 1835; click 770 1065; sleep 1; click 760 305; sleep 1; shot panel-leaderboards-online; click 952 182
click 960 1835; click 310 1195; sleep 1; shot panel-trophies-online; click 952 132
click 960 1835; click 310 1065; click 540 945; xdotool type --delay 50 WELCOME50; click 540 1145; sleep 1
shot promo-code-granted; click 540 1140; click 952 682
stop
kill "$server_pid" 2>/dev/null || true
# The mini-games: the three free tries played through the driver, so the refill counts down,
# then coins to play with and a generator state whose next coin pull wins (found by pulling
# through the driver after a restart).
mkdir -p "$work/games"
pull=('click Panels/MiniGames/Card/PlayFree' 'frames 10' 'click SlotMachine/Lever' 'advance 5' 'back' 'frames 3')
printf '%s\n' 'frames 200' 'click MainScreen/GamesButton' "${pull[@]}" "${pull[@]}" "${pull[@]}" \
    'settings set Coins int 50' 'random seed daa66d2c7ddf743f' 'pause' 'quit' |
    "$game" --headless --data-dir "$work/games" >/dev/null
start "$work/games"
click 975 1485; sleep 1; shot minigames-countdown
click 540 1475; sleep 0.5; shot minigames-odds; click 952 205
click 540 805; sleep 2; click 540 1105; sleep 0.3; shot minigames-reels-spinning
sleep 5; shot minigames-win
click 540 1285; sleep 1
click 540 1275; sleep 2; click 540 925; click 370 1285; sleep 0.5; shot minigames-race
sleep 6; shot minigames-race-result
stop
echo "screenshots in $out"
