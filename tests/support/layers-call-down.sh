#!/bin/sh
# Fails when a layer of the game reaches one above it: an include line of game/src/<folder>
# naming a header of a higher layer's folder, or a symbol a layer's library needs that only a
# higher layer's library defines (as nm lists them). Usage:
#   layers-call-down.sh <source dir> <library>=<folder>[,<folder>...]=<archive> ...
# with the layers from the bottom up: a layer may call those given before it.
src=$1
shift
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
status=0
n=0
for layer in "$@"; do
    n=$((n + 1))
    echo "$layer" | cut -d= -f1 >"$work/name.$n"
    echo "$layer" | cut -d= -f2 | tr ',' '\n' >"$work/folders.$n"
    archive=$(echo "$layer" | cut -d= -f3)
    if ! nm -C --defined-only "$archive" >"$work/nm.$n" 2>"$work/err" ||
        ! nm -C -u "$archive" >>"$work/nm.$n" 2>>"$work/err"; then
        echo "$archive: $(cat "$work/err")"
        exit 1
    fi
    # symbol names: what the library defines, and what it needs
    sed -n 's/^[0-9a-f]\{1,\} [TtWwVvDdBbRrGgSsiu] //p' "$work/nm.$n" | sort -u >"$work/defined.$n"
    sed -n 's/^ \{1,\}[Uw] //p' "$work/nm.$n" | sort -u >"$work/needed.$n"
    for folder in $(cat "$work/folders.$n"); do
        for header in "$src/game/src/$folder"/*.h; do
            [ -e "$header" ] && echo "$(basename "$header") $n"
        done
    done >>"$work/headers"
done
layers=$n

i=0
while [ $i -lt $layers ]; do
    i=$((i + 1))
    name=$(cat "$work/name.$i")
    # What this layer and those below define.
    : >"$work/below"
    j=0
    while [ $j -lt $i ]; do
        j=$((j + 1))
        cat "$work/defined.$j" >>"$work/below"
    done
    sort -u -o "$work/below" "$work/below"
    # What only the layers above define.
    : >"$work/above"
    j=$i
    while [ $j -lt $layers ]; do
        j=$((j + 1))
        cat "$work/defined.$j" >>"$work/above"
    done
    sort -u -o "$work/above" "$work/above"
    comm -23 "$work/needed.$i" "$work/below" | comm -12 - "$work/above" >"$work/up"
    if [ -s "$work/up" ]; then
        echo "$name needs symbols of a layer above it:"
        sed 's/^/  /' "$work/up"
        status=1
    fi
    for folder in $(cat "$work/folders.$i"); do
        for file in "$src/game/src/$folder"/*.cpp "$src/game/src/$folder"/*.h; do
            [ -e "$file" ] && grep -Hn '^#include "' "$file"
        done
    done | awk -v layer=$i -v root="$src/" -v headers="$work/headers" -v names="$work" '
        BEGIN { while ((getline line < headers) > 0) { split(line, f, " "); owner[f[1]] = f[2] } }
        {
            split($0, f, ":")
            header = $0
            sub(/^[^"]*"/, "", header)
            sub(/".*/, "", header)
            if ((header in owner) && owner[header] > layer) {
                file = f[1]
                sub(root, "", file)
                getline name < (names "/name." owner[header])
                close(names "/name." owner[header])
                print file ":" f[2] " includes " header " of " name
            }
        }' >"$work/includes"
    if [ -s "$work/includes" ]; then
        cat "$work/includes"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$layers layers call only those below them"
exit $status
