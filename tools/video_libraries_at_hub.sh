#!/bin/sh
# Plays the game's own executable headless until its intro hands over to the
# hub, and fails if the video libraries (the codec module, FFmpeg) are still
# mapped AFTER seconds there (a loaded machine may take a while to close them
# on a worker), or if they were never loaded at all.
#   video_libraries_at_hub.sh GAME AFTER LOG
game=$1 after=$2 log=$3
video='libengine_codecs|libavcodec|libavformat'
"$game" > "$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
seen_loaded=no
tries=0
until grep -q 'Home Hub is the first visible page' "$log"; do
  kill -0 $pid 2>/dev/null || { echo "the game ended before the hub"; exit 1; }
  grep -qE "$video" /proc/$pid/maps && seen_loaded=yes
  tries=$((tries + 1))
  [ $tries -gt 600 ] && { echo "the hub was not reached in 60 s"; exit 1; }
  sleep 0.1
done
[ $seen_loaded = yes ] || { echo "the intro never loaded the video libraries"; exit 1; }
waited=0
while grep -qE "$video" /proc/$pid/maps; do
  kill -0 $pid 2>/dev/null || { echo "the game ended at the hub"; exit 1; }
  waited=$((waited + 1))
  if [ $waited -gt $((after * 5)) ]; then
    grep -E "$video" /proc/$pid/maps
    echo "the video libraries are still mapped $after s after the hub showed"
    exit 1
  fi
  sleep 0.2
done
echo "the video libraries were let go within $(((waited + 4) / 5)) s of the hub"
