#!/usr/bin/env bash
# Installs the free source packages the content pipeline draws from: Debian
# packages through apt-get and the npm packages of package-lock.json.
set -euo pipefail
cd "$(dirname "$0")"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  unicode-cldr-core iso-codes gcompris-qt-data plasma-workspace-wallpapers lomiri-sounds \
  librsvg2-bin imagemagick \
  supertux-data ffmpeg lame vorbis-tools fonts-noto-core
npm ci --no-audit --no-fund
