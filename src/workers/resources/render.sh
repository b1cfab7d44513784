#!/bin/sh
# Renders the worker windows' pictures from their drawings (needs rsvg-convert,
# package librsvg2-bin). The PNGs are committed; run this after editing an SVG.
set -e
cd "$(dirname "$0")"
for svg in *.svg; do
    rsvg-convert "$svg" -o "${svg%.svg}.png"
done
