#!/bin/sh
# Builds the intro's media from the SVG sources next to this script:
#   assets/intro/         the intro background (pale and blurred) and the eleven pieces
#   assets/brand/         the logo shown on the video's watermark mask
#   assets/video/         the silent welcome video (Ogg Theora, one page per burst)
#                         and the voice-over (Ogg Vorbis: Festival's cmu_us_slt_arctic_hts
#                         voice over a soft bed of the game's own music)
# Needs rsvg-convert and ImageMagick (picture and pieces), the game's tools
# intro_video_pages and intro_voice_lines built (their folder may be given as
# the first argument), FFmpeg with libtheora, Festival with the
# cmu_us_slt_arctic_hts voice, SoX and oggenc. Run from the repository root.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
tools=${1:-"$root/build/tools"}
for tool in intro_video_pages intro_voice_lines; do
  [ -x "$tools/$tool" ] || { echo "build the $tool tool first (or name its folder): $tools" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/assets/intro/pieces" "$root/assets/brand" "$root/assets/video"

# ---- the picture and its pieces ----
rsvg-convert -w 1248 -h 831 "$here/intro_picture.svg" -o "$work/picture.png"
# The background the pieces assemble on: the picture, pale; behind it a blurred copy.
# The boxes of the pieces leave a few small spots of the picture uncovered;
# there the background shows the picture itself, so the assembled picture is whole.
draw=""
while read -r name x y w h; do draw="$draw rectangle $x,$y $((x + w - 1)),$((y + h - 1))"; done < "$here/piece_boxes.txt"
convert -size 1248x831 xc:white -fill black -draw "$draw" "$work/uncovered.png"
convert "$work/picture.png" -modulate 108,45 -fill white -colorize 38% "$work/pale.png"
# Both are stretched to the screen; kept small, they decode fast enough for the first frame.
convert "$work/pale.png" "$work/picture.png" "$work/uncovered.png" -composite -resize 50% -strip "$root/assets/intro/intro_bg.png"
convert "$work/picture.png" -resize 25% -blur 0x3 -strip "$root/assets/intro/intro_bg_blur.png"
# Each piece is its whole box of the picture (tabs included), so the pieces join without seams.
while read -r name x y w h; do
  convert "$work/picture.png" -crop "${w}x${h}+${x}+${y}" +repage -strip "$root/assets/intro/pieces/$name.png"
done < "$here/piece_boxes.txt"

# ---- the logo ----
rsvg-convert -w 480 -h 160 "$here/quillbrook_logo.svg" -o "$root/assets/brand/quillbrook_logo.png"

# ---- the silent video: page i shows piece i's part of the picture, from 2.75 * i s ----
# The engine draws the pages (tools/intro_video_pages.cpp); FFmpeg encodes them.
QT_QPA_PLATFORM=offscreen "$tools/intro_video_pages" "$here/intro_picture.svg" "$here/piece_boxes.txt" "$work" > /dev/null
pages=$(grep -c . "$here/piece_boxes.txt")
: > "$work/pages.txt"
i=0
while [ "$i" -lt "$pages" ]; do
  duration=2.75
  [ "$i" -eq $((pages - 1)) ] && duration=3.5
  printf "file '%s'\nduration %s\n" "$work/page_$i.png" "$duration" >> "$work/pages.txt"
  i=$((i + 1))
done
printf "file '%s'\n" "$work/page_$((pages - 1)).png" >> "$work/pages.txt"
ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/pages.txt" -vf "fps=12,format=yuv420p" -t 31 \
  -c:v libtheora -q:v 6 -g 12 -an "$root/assets/video/welcome_quillbrook_silent.ogv"

# ---- the voice-over: each line at the moment its piece flies in, over a soft music bed ----
# The lines and their moments come from the game's own subtitle table and
# sequence timing; the voice-over runs as long as the video.
voice_seconds=31
"$tools/intro_voice_lines" "$here/piece_boxes.txt" "$voice_seconds" > "$work/voice_lines.txt"
# The bed is the game's own music, far below the voice, faded in and out.
ffmpeg -loglevel error -y -i "$root/assets/audio/voice/happy_adveture.mp3" -t "$voice_seconds" -ac 1 -ar 22050 \
  "$work/bed.wav"
sox "$work/bed.wav" "$work/pad.wav" gain -n -24 fade t 2 "$voice_seconds" 3
: > "$work/mix.txt"
previous_end=0
while IFS='|' read -r at line; do
  n=$(wc -l < "$work/mix.txt")
  echo "$line" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$work/line_$n.raw.wav"
  sox "$work/line_$n.raw.wav" -r 22050 -c 1 "$work/line_$n.wav" gain -n -3
  length=$(soxi -D "$work/line_$n.wav")
  # A line never starts before the one before it has ended.
  start=$(echo "$at $previous_end" | awk '{ print ($1 > $2 + 0.2) ? $1 : $2 + 0.2 }')
  sox "$work/line_$n.wav" "$work/line_$n.placed.wav" pad "$start"
  echo "$work/line_$n.placed.wav" >> "$work/mix.txt"
  previous_end=$(echo "$start $length" | awk '{ print $1 + $2 }')
done < "$work/voice_lines.txt"
sox -m "$work/pad.wav" $(cat "$work/mix.txt") -b 16 "$work/voice_over.wav" trim 0 "$voice_seconds" norm -1
oggenc -Q -q 3 -o "$root/assets/video/welcome_quillbrook_audio.ogg" "$work/voice_over.wav"
