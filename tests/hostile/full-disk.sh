#!/usr/bin/env bash
# Starts the program with the user's savegames folder on a full disk: a small tmpfs in a user and
# mount namespace of its own (no root needed), holding the player's saves and a filler up to its
# last block. The program then takes this process's place, so its pid, its peak memory and its
# exit are its own; the tmpfs lasts as long as it runs, and only the program sees it (the test
# reads it through /proc/<pid>/root). Usage, as the scripted player starts the program
# (XDG_DATA_HOME is the user's data folder): full-disk.sh program [args...].
# full-disk.sh --probe ends with 0 where the machine lets it make the disk.
set -euo pipefail
if [[ ${1:-} == --probe ]]; then
  probe=$(mktemp -d)
  trap 'rmdir "$probe"' EXIT
  unshare -rm mount -t tmpfs -o size=64k tmpfs "$probe"
  exit
fi
# shellcheck disable=SC2016 # the namespace's shell expands them
exec unshare -rm bash -c '
set -euo pipefail
saves=$XDG_DATA_HOME/quorvane3/savegames
kept=$(mktemp -d)
cp -a "$saves/." "$kept"
size=$(($(du -sk "$kept" | cut -f1) + 64))
mount -t tmpfs -o "size=${size}k" tmpfs "$saves"
cp -a "$kept/." "$saves"
rm -rf "$kept"
# head stops at the first write the disk refuses; a write after it must be refused too.
head -c "${size}k" /dev/zero >"$saves/filler" 2>/dev/null || true
if printf x >"$saves/room" 2>/dev/null; then
  echo "full-disk.sh: $saves still takes writes" >&2
  exit 1
fi
rm -f "$saves/room"
exec "$@"' full-disk "$@"
