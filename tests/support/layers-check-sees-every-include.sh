#!/bin/sh
# The layer check (layers-call-down.sh) on a copy of the layers' folders: the clean copy passes;
# each include the check must see, planted in turn into a file of its own, fails it naming that
# file and line; a library planted with a call past what it links fails it naming the symbol;
# and the same forms on layers that are linked pass. The headers named are the first of each
# layer's folder, so the cases follow the tree. The planted runs hand the check empty archives
# (and the planted one), so only the plant can fail them. Usage: as layers-call-down.sh (the
# source dir, then the layers); $QV_CXX compiles the planted call (c++ if unset).
src=$1
shift
check="$(dirname "$0")/layers-call-down.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
copy="$work/src"
status=0
nl='
'
printf '%s\n' "$@" >"$work/layers"
ar rc "$work/empty.a" || exit 1

# The copy: every layer's folder; the check reads its files there.
for layer in "$@"; do
    for folder in $(echo "$layer" | cut -d= -f2 | tr ',' ' '); do
        mkdir -p "$copy/$folder"
        cp -R "$src/$folder/." "$copy/$folder/"
    done
done

folder_of() { # library -> its (first) folder
    awk -F= -v name="$1" '$1 == name { sub(/,.*/, "", $2); print $2 }' "$work/layers"
}
header_of() { # library -> the name of the first header in its folder
    basename "$(ls "$copy/$(folder_of "$1")"/*.h | head -n 1)"
}
layers_with() { # [<library>=<archive>...]: the layers one a line, each archive empty but those given
    awk -F= -v empty="$work/empty.a" -v given="$*" '
        BEGIN { n = split(given, g, " "); for (i = 1; i <= n; ++i) { split(g[i], p, "="); a[p[1]] = p[2] } }
        { print $1 "=" $2 "=" (($1 in a) ? a[$1] : empty) "=" $4 }' "$work/layers"
}
run() { # [<library>=<archive>...]: the check on the copy, its output in $work/out
    # shellcheck disable=SC2046 # one argument a line
    (IFS=$nl && sh "$check" "$copy" $(layers_with "$@")) >"$work/out" 2>&1
}
# expect <fails|passes> <what was planted> <line the failure must show> [<library>=<archive>...]
expect() {
    if run "$@"; then result=passes; else result=fails; fi
    if [ "$result" != "$1" ]; then
        echo "FAIL: $2 $result, expected it $1:"
        cat "$work/out"
        status=1
    elif [ "$result" = fails ] && ! grep -q "^$3" "$work/out"; then
        echo "FAIL: $2 fails without the line \"$3\":"
        cat "$work/out"
        status=1
    elif [ "$result" = fails ]; then
        echo "fails: $(grep -A1 "^$3" "$work/out")"
    else
        echo "passes: $2"
    fi
}
# include <fails|passes> <library whose folder gets the file> <include line>: the file holds the
# include on its line 2.
include() {
    file="$(folder_of "$2")/QVPlantedInclude.cpp"
    printf '// Planted by the layer check'"'"'s own test.\n%s\n' "$3" >"$copy/$file"
    expect "$1" "'$3' in $file" "$file:2 includes "
    rm -f "$copy/$file"
}
# call <fails|passes> <library> <library whose symbol it needs> <declaration> <call>: the
# library's archive is one object that makes the call.
call() {
    printf '%s\nvoid QVPlantedCall() { %s; }\n' "$4" "$5" >"$work/planted.cpp"
    rm -f "$work/planted.a"
    if ! "${QV_CXX:-c++}" -c "$work/planted.cpp" -o "$work/planted.o" || ! ar rc "$work/planted.a" "$work/planted.o"; then
        echo "FAIL: the planted call of $2 does not compile"
        status=1
        return
    fi
    real=$(awk -F= -v name="$3" '$1 == name { print $3 }' "$work/layers")
    expect "$1" "$2 calling $5" "$2 needs symbols of $3, which it does not link:" "$2=$work/planted.a" "$3=$real"
}

# shellcheck disable=SC2046 # one argument a line
if (IFS=$nl && sh "$check" "$copy" $(cat "$work/layers")) >"$work/out" 2>&1; then
    echo "clean copy: $(tail -n 1 "$work/out")"
else
    echo "FAIL: the clean copy does not pass:"
    cat "$work/out"
    status=1
fi

play=$(header_of qv_play)
gui=$(header_of qv_gui)
sim=$(header_of qv_sim)
base=$(header_of qv_base)
core=$(header_of qv_core)
render=$(header_of qv_render)
twod=$(header_of qv_twod)
audio=$(header_of qv_audio)
playdir=$(basename "$(folder_of qv_play)")
basedir=$(basename "$(folder_of qv_base)")
tab=$(printf '\t')

# A game layer reaching up, in every form of include.
include fails qv_sim "#include <$play>"
include fails qv_sim "  #include \"$gui\""
include fails qv_sim "$tab#${tab}include \"$play\""
include fails qv_records "# include \"$play\""
include fails qv_sim "#include \"../$playdir/$play\""
include fails qv_save "#include \"$playdir/$play\""
include fails qv_sim "#include <$playdir/$play>"
# The engine reaching into the game, and its folders reaching past what they link: core
# stands on nothing, audio stands alone, render on core, twod on render and core.
include fails qv_core "#include \"$sim\""
include fails qv_twod "#include <$base>"
include fails qv_core "#include \"$render\""
include fails qv_render "#include \"$twod\""
include fails qv_render "#include \"$audio\""
include fails qv_audio "#include \"$core\""
# What a layer links may be included in any of those forms.
include passes qv_sim "  #  include <$base>"
include passes qv_sim "#include \"../$basedir/$base\""
include passes qv_twod "#include \"$render\""
include passes qv_gui "#include <$audio>"

# The symbols: a layer calling one it does not link, though that one comes earlier in the
# build (audio and the engine's core; the toolkit and the turn driver), and one it links.
call fails qv_audio qv_core "class GDebugEngine; GDebugEngine* GetDebug();" "GetDebug()"
call fails qv_gui qv_play "class SIM_Gameplay; SIM_Gameplay* SIM_GetGameplay();" "SIM_GetGameplay()"
call passes qv_render qv_core "class GDebugEngine; GDebugEngine* GetDebug();" "GetDebug()"

exit $status
