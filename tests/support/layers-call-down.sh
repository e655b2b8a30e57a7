#!/bin/sh
# Fails when a layer (an engine or game library) reaches one it does not stand on, that is one
# it links neither directly nor through the layers it links: an include of a file of the
# layer's folder naming a header of such a layer, or a symbol the layer's library needs that
# only such a layer's library defines (as nm lists them). Every include form counts: quotes or
# angle brackets, any blanks before and after the "#", and a path with folders
# ("sim/SIM_Policy.h", "../sim/SIM_Policy.h"), which is resolved from the including file's
# folder first and else matched against the end of every layer header's path. Usage:
#   layers-call-down.sh <source dir> <library>=<folder>[,<folder>...]=<archive>=[<link>[,<link>...]] ...
# with each folder relative to the source dir and the links the layer libraries the library
# links directly.
src=$1
shift
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
status=0
n=0
: >"$work/headers"
: >"$work/links"
: >"$work/includes"
for layer in "$@"; do
    n=$((n + 1))
    name=$(echo "$layer" | cut -d= -f1)
    echo "$name" >"$work/name.$n"
    echo "$layer" | cut -d= -f2 | tr ',' '\n' >"$work/folders.$n"
    archive=$(echo "$layer" | cut -d= -f3)
    echo "$name $(echo "$layer" | cut -d= -f4 | tr ',' ' ')" >>"$work/links"
    if ! nm -C --defined-only "$archive" >"$work/nm.$n" 2>"$work/err" ||
        ! nm -C -u "$archive" >>"$work/nm.$n" 2>>"$work/err"; then
        echo "$archive: $(cat "$work/err")"
        exit 1
    fi
    # symbol names: what the library defines, and what it needs
    sed -n 's/^[0-9a-f]\{1,\} [TtWwVvDdBbRrGgSsiu] //p' "$work/nm.$n" | sort -u >"$work/defined.$n"
    sed -n 's/^ \{1,\}[Uw] //p' "$work/nm.$n" | sort -u >"$work/needed.$n"
    # The layer's headers, and every include line of its files, each with the layer's number.
    # Paths are relative to the source dir, as the reports name them.
    for folder in $(cat "$work/folders.$n"); do
        (cd "$src" && find "$folder" -type f -name '*.h' -o -type f -name '*.hpp') | sed "s/\$/ $n/" >>"$work/headers"
        (cd "$src" && find "$folder" -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) |
            sort | xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' /dev/null) |
            sed "s/^/$n:/" >>"$work/includes"
    done
done
layers=$n

# What each layer stands on: itself and every layer it links, directly or through another.
awk '
    { name[NR] = $1; number[$1] = NR; for (i = 2; i <= NF; ++i) link[NR, i - 1] = $i; count[NR] = NF - 1 }
    END {
        for (l = 1; l <= NR; ++l) {
            delete seen
            seen[l] = 1; todo[1] = l; size = 1
            while (size > 0) {
                at = todo[size--]
                for (i = 1; i <= count[at]; ++i)
                    if ((link[at, i] in number) && !(number[link[at, i]] in seen)) {
                        seen[number[link[at, i]]] = 1
                        todo[++size] = number[link[at, i]]
                    }
            }
            line = l
            for (s in seen) line = line " " s
            print line
        }
    }' "$work/links" >"$work/stands"

i=0
while [ $i -lt $layers ]; do
    i=$((i + 1))
    name=$(cat "$work/name.$i")
    stands=$(sed -n "${i}p" "$work/stands" | cut -d' ' -f2-)
    # What this layer and those it stands on define.
    : >"$work/below"
    for j in $stands; do
        cat "$work/defined.$j" >>"$work/below"
    done
    sort -u -o "$work/below" "$work/below"
    comm -23 "$work/needed.$i" "$work/below" >"$work/missing"
    j=0
    while [ $j -lt $layers ]; do
        j=$((j + 1))
        case " $stands " in *" $j "*) continue ;; esac
        comm -12 "$work/missing" "$work/defined.$j" >"$work/up"
        if [ -s "$work/up" ]; then
            echo "$name needs symbols of $(cat "$work/name.$j"), which it does not link:"
            sed 's/^/  /' "$work/up"
            status=1
        fi
    done
done

awk -v headers="$work/headers" -v stands="$work/stands" -v names="$work" '
    function normal(path, parts, kept, k, m, p, out) {
        m = split(path, parts, "/")
        k = 0
        for (p = 1; p <= m; ++p) {
            if (parts[p] == "" || parts[p] == ".") continue
            if (parts[p] == ".." && k > 0 && kept[k] != "..") --k
            else kept[++k] = parts[p]
        }
        out = ""
        for (p = 1; p <= k; ++p) out = out (p > 1 ? "/" : "") kept[p]
        return out
    }
    function base(path) { sub(/.*\//, "", path); return path }
    function layer_name(l, text) {
        getline text < (names "/name." l)
        close(names "/name." l)
        return text
    }
    BEGIN {
        while ((getline line < headers) > 0) {
            split(line, f, " ")
            owner[f[1]] = f[2]
            named[base(f[1])] = named[base(f[1])] " " f[1]
        }
        while ((getline line < stands) > 0) {
            m = split(line, f, " ")
            for (p = 2; p <= m; ++p) on[f[1], f[p]] = 1
        }
    }
    {
        # <layer>:<file>:<line>:<text>
        layer = $0; sub(/:.*/, "", layer)
        rest = substr($0, length(layer) + 2)
        file = rest; sub(/:.*/, "", file)
        rest = substr(rest, length(file) + 2)
        number = rest; sub(/:.*/, "", number)
        text = substr(rest, length(number) + 2)
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", text)
        quoted = substr(text, 1, 1) == "\""
        path = substr(text, 2)
        sub(quoted ? "\".*" : ">.*", "", path)
        written = quoted ? "\"" path "\"" : "<" path ">"

        # The compiler looks beside the including file first for a quoted name.
        dir = file; sub(/\/[^\/]*$/, "", dir)
        beside = normal(dir "/" path)
        if (quoted && (beside in owner)) { found = owner[beside] } else {
            # Else on the include path: any layer header whose path ends with this one. A header
            # of a layer this one stands on is what the compiler would find.
            tail = normal(path)
            while (substr(tail, 1, 3) == "../") tail = substr(tail, 4)
            found = ""
            m = split(named[base(tail)], candidates, " ")
            for (p = 1; p <= m; ++p) {
                c = candidates[p]
                if (c != tail && substr(c, length(c) - length(tail)) != "/" tail) continue
                if (((layer, owner[c]) in on)) { found = ""; break }
                if (found == "") found = owner[c]
            }
        }
        if (found != "" && !((layer, found) in on))
            print file ":" number " includes " written " of " layer_name(found) ", which " layer_name(layer) " does not link"
    }' "$work/includes" >"$work/reaches"
if [ -s "$work/reaches" ]; then
    cat "$work/reaches"
    status=1
fi
[ $status -eq 0 ] && echo "$layers layers call only the layers they link"
exit $status
