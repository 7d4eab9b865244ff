#!/usr/bin/env bash
# Builds all packaged content from the installed sources (install_sources.sh):
# the country table, the picture recipes and pictures, the sounds and music,
# the reward clips, the picture manifest, the credits data and page, and the
# contact sheets in docs/. Run by a developer, never by CI. The same sources
# give the same files.
#
#   tools/content/build_content.sh [A_TO_Z_BANK.json]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
tool="$repo/build/tools/compose_pictures"
[ -x "$tool" ] || cmake --build "$repo/build" --target compose_pictures
export QT_QPA_PLATFORM=offscreen
cd "$here"
python3 prepare_sources.py
python3 build_countries.py
python3 build_recipes.py "$@"
"$tool" pictures recipes/pictures.json cache "$repo"
python3 build_audio.py
python3 build_clips.py "$tool"
python3 build_manifest.py
python3 build_credits.py
python3 contact_sheets.py
