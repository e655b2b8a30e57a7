#!/usr/bin/env bash
# The balance sweep: plays every mission with every plan of tools/balance/plans (and with no
# plan at all) over many seeds through the headless runner, in parallel, and prints one table
# per mission: how often the first election is won, the vote at turn 1 and at the end, the debt,
# and the happiest and unhappiest voter groups; then whether the balance aims hold.
#
# Usage: tools/balance.sh [--seeds N] [--first S] [--jobs J] [--missions a,b] [--plans p,q]
#                         [--terms T] [--keep DIR] [--list]
#   --seeds N      seeds per mission and plan (24), starting at --first (1)
#   --terms T      the long mode: T terms with no term limit, and each election's share of the
#                  votes cast by plan, held to the aims of a game that goes on
#   --jobs J       games played at once (8 at most)
#   --missions     missions of data/missions, each by its folder (calvera) or its name in the
#                  file's [config] section (Calvera) (all)
#   --plans        plan names, "none" for no plan (none and every plan of the mission)
#   --keep DIR     keep each game's printout in DIR (a temporary folder otherwise)
#   --list         print the games, one a line (folder, name, plan, plan file, seed, turns,
#                  term length, term limit), and stop: nothing is built or played
# Each game runs in a fresh temporary user folder with the mission's own settings for three
# terms (or T terms of the long mode), or until the game ends. The runner is a Release build in
# build/balance. The exit status is 1 when an aim is not met, 2 for a bad command line or build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=24
first=1
jobs=8
missions=""
plans=""
keep=""
terms=0
list_only=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --seeds) seeds=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --missions) missions=${2//,/ }; shift 2 ;;
    --plans) plans=${2//,/ }; shift 2 ;;
    --terms) terms=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --list) list_only=1; shift ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "balance.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
(( jobs >= 1 && jobs <= 8 )) || { echo "balance.sh: --jobs must be 1..8" >&2; exit 2; }
[[ $terms =~ ^[0-9]+$ ]] || { echo "balance.sh: --terms must be a number" >&2; exit 2; }
played=$(( terms > 0 ? terms : 3 ))
limit=$(( terms > 0 ? -1 : 0 )) # 0 keeps the mission's term limit

# A mission is a folder of data/missions; the game reads the first .txt file in it, in name order.
mission_file() { # folder
  local files
  files=$(LC_ALL=C ls "$root/data/missions/$1"/*.txt 2>/dev/null) || return 1
  echo "${files%%$'\n'*}"
}
# The first value of the key in the file's [config] section, trimmed as the game's reader does.
config_value() { # file key
  awk -v key="$2" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 ~ /^\[config\][[:space:]]*$/); next }
    inside {
      at = index($0, "=")
      if (!at) next
      k = substr($0, 1, at - 1); v = substr($0, at + 1)
      gsub(/^[[:space:]]+|[[:space:]]+$/, "", k); gsub(/^[[:space:]]+|[[:space:]]+$/, "", v)
      if (k == key) { print v; exit }
    }' "$1"
}
# Every mission's folder, in listing order, and its name.
folders=()
declare -A name_of
for folder in $(cd "$root/data/missions" && for d in */; do echo "${d%/}"; done); do
  file=$(mission_file "$folder") || continue
  folders+=("$folder")
  name_of[$folder]=$(config_value "$file" name)
done
# A mission asked for by its name or its folder, as the runner takes it (the name first), gives
# its folder: the plans and printouts are named after it.
folder_of() { # name or folder
  local folder
  for folder in "${folders[@]}"; do
    [[ ${name_of[$folder]} == "$1" ]] && { echo "$folder"; return 0; }
  done
  [[ -n ${name_of[$1]+set} ]] && { echo "$1"; return 0; }
  return 1
}
if [[ -z $missions ]]; then
  missions=${folders[*]}
else
  asked=$missions
  missions=""
  for wanted in $asked; do
    if ! found=$(folder_of "$wanted"); then
      known=""
      for folder in "${folders[@]}"; do
        known+="${known:+, }${name_of[$folder]} ($folder)"
      done
      echo "balance.sh: no mission \"$wanted\" in data/missions (missions: $known)" >&2
      exit 2
    fi
    missions+="${missions:+ }$found"
  done
fi
if [[ -n $keep ]]; then
  out=$keep
  mkdir -p "$out"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi

# One line per game: folder, mission name, plan name, plan file (or -), seed, turns, term length,
# term limit (0 for the mission's).
list="$out/games.txt"
: >"$list"
for folder in $missions; do
  file=$(mission_file "$folder")
  name=${name_of[$folder]}
  term=$(config_value "$file" term_length)
  term=${term%%[!0-9]*} # the number at the start, as the game reads it
  names=$plans
  if [[ -z $names ]]; then
    names="none"
    for plan in "$root/tools/balance/plans/${folder}"_*.txt; do
      [[ -e $plan ]] && names="$names $(basename "$plan" .txt | sed "s/^${folder}_//")"
    done
  fi
  for plan in $names; do
    planfile=-
    [[ $plan != none ]] && planfile="$root/tools/balance/plans/${folder}_${plan}.txt"
    for ((seed = first; seed < first + seeds; ++seed)); do
      echo "$folder $name $plan $planfile $seed $((played * term)) $term $limit" >>"$list"
    done
  done
done

if (( list_only )); then
  cat "$list"
  exit 0
fi

build="$root/build/balance"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j8 --target qv_runner >"$build/balance-build.log" 2>&1 || { cat "$build/balance-build.log" >&2; exit 2; }
runner="$build/tools/runner/qv_runner"
export QV_RESOURCE_DIR="$build/res"

play() { # folder name plan planfile seed turns term limit
  local args=(--mission "$2" --seed "$5" --turns "$6" --groups)
  [[ $4 != - ]] && args+=(--plan "$4")
  [[ $8 != 0 ]] && args+=(--term-limit "$8")
  "$RUNNER" "${args[@]}" >"$OUT/$1_$3_$5.txt" 2>"$OUT/$1_$3_$5.err" || true
}
export -f play
export RUNNER=$runner OUT=$out
echo "balance.sh: $(wc -l <"$list") games, $jobs at a time" >&2
xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ <"$list"
long=()
(( terms > 0 )) && long=(--long)
python3 "$root/tools/balance/summarise.py" "${long[@]}" "$list" "$out"
