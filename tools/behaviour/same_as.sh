#!/usr/bin/env bash
# Checks that a change leaves the game's behaviour alone: plays the same runs with this build and
# with a build of REV (default: where this branch left main) and compares their state dumps, logs
# and screenshots byte for byte. The runs: the built-in player for 600 simulated seconds in each
# world (and a picture of it at 120 s) and from a fresh save through every world; the worlds seen
# from above; the first frames of a fresh save (portrait, landscape, OpenGL ES); the example walk
# to the first tree; the level game.
#
#   tools/behaviour/same_as.sh [REV]          # builds REV's game in /tmp, then compares
#   tools/behaviour/same_as.sh --record DIR   # only records this build's runs into DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

record() {  # record ACRE CONTENT DIR
    local acre=$1 content=$2 out=$3
    rm -rf "$out" && mkdir -p "$out"
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-2}
    # One after another: a run with a window holds over a gigabyte.
    for w in Tutorial Orchard Highlands; do
        "$acre" --headless --content "$content" --autoplay --scene "$w" --seconds 600 --save-dir "$out/save-$w" \
            --dump-state "$out/autoplay-$w.json" >"$out/autoplay-$w.log" 2>&1 || echo "exit $?" >>"$out/autoplay-$w.log"
        "$acre" --headless --content "$content" --autoplay --scene "$w" --seconds 120.05 --save-dir "$out/save-$w-shot" \
            --screenshot "$out/autoplay-$w-120.png@120" >/dev/null 2>&1
        "$acre" --headless --content "$content" --scene "${w}Overview" --save-dir "$out/save-$w-overview" \
            --screen-size 800x1280 --screenshot "$out/overview-$w.png@0.5" --seconds 0.6 >/dev/null 2>&1
    done
    # From a fresh save through every world, as long as that takes.
    "$acre" --headless --content "$content" --autoplay --save-dir "$out/save-all" \
        --dump-state "$out/autoplay-all.json" >"$out/autoplay-all.log" 2>&1 || echo "exit $?" >>"$out/autoplay-all.log"
    "$acre" --headless --content "$content" --save-dir "$out/save-fresh" --seconds 5 \
        --screenshot "$out/fresh.png@4.5" --dump-state "$out/fresh.json" >/dev/null 2>&1
    "$acre" --headless --content "$content" --save-dir "$out/save-landscape" --seconds 5 --screen-size 1280x720 \
        --screenshot "$out/landscape.png@4.5" >/dev/null 2>&1
    "$acre" --headless --content "$content" --save-dir "$out/save-gles" --seconds 5 --gles \
        --screenshot "$out/gles.png@4.5" >/dev/null 2>&1
    "$acre" --headless --content "$content" --save-dir "$out/save-tree" --seconds 14 \
        --input "$repo/docs/examples/walk_to_first_tree.txt" --screenshot "$out/tree.png@8" \
        --dump-state "$out/tree.json" >/dev/null 2>&1
    "$acre" --headless --content "$content" --save-dir "$out/save-gameplay" --scene GamePlay --seconds 3 \
        --screenshot "$out/gameplay.png@2.5" --dump-state "$out/gameplay.json" >/dev/null 2>&1
    rm -rf "$out"/save-*
    sed -i "s|$out/|OUT/|g" "$out"/*.log
    touch "$out/.complete"
}

if [ "${1:-}" = "--record" ]; then
    record "$repo/build/acre" "$repo/content" "$2"
    exit 0
fi

rev=${1:-$(git merge-base HEAD main)}
sha=$(git rev-parse --short "$rev")
# A copy of this build, so that work may go on in the tree while the runs play.
cmake --build "$repo/build" --target acre -j "${JOBS:-6}" >/dev/null
rm -rf /tmp/acre-same-as-here.*
here=$(mktemp -d /tmp/acre-same-as-here.XXXXXX)
cp "$repo/build/acre" "$here/acre"
cp -r "$repo/content" "$here/content"
ref=/tmp/acre-same-as-$sha
if [ ! -x "$ref/build/acre" ]; then
    rm -rf "$ref" && mkdir -p "$ref/src"
    git archive "$sha" | tar -x -C "$ref/src"
    cmake -S "$ref/src" -B "$ref/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$ref/build" --target acre -j "${JOBS:-6}" >/dev/null
fi
# The reference plays its own content, so a change of content shows as a difference too.
[ -e "$ref/runs/.complete" ] || record "$ref/build/acre" "$ref/src/content" "$ref/runs" &
record "$here/acre" "$here/content" "$here/runs"
wait
if diff -r -x .complete "$ref/runs" "$here/runs"; then
    echo "same as $rev ($sha): $(ls "$ref/runs" | wc -l) files"
else
    echo "DIFFERENT from $rev ($sha)" >&2
    exit 1
fi
