#!/bin/sh
# Renders the pictures of the help, about, credits and instructions windows
# from their drawings (needs rsvg-convert, package librsvg2-bin). The PNGs are
# committed; run this after editing an SVG.
set -e
cd "$(dirname "$0")"
for svg in guida/*.svg info/*.svg splash/*.svg istruzioni/*.svg; do
    rsvg-convert "$svg" -o "${svg%.svg}.png"
done
