#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the supported Debian release that this machine is not: on
# Debian 12 ("bookworm": GCC 12, Qt 6.4) it is Debian 13 ("trixie": GCC 14,
# Qt 6.8), on Debian 13 it is Debian 12, so that either host proves both. In a
# minimal tree of that release, as a new user there gets it. A stage of the
# test command; needs root (debootstrap, chroot, mounts), as CI has.
#
#   tests/other-release/run.sh
#
# PENNALO_OTHER_RELEASE=12 or 13 names the release instead of the host.
#
# 1. A minimal tree (debootstrap --variant=minbase) from Debian's registry,
#    packed into the cache and unpacked afresh for every run; the cache is
#    $PENNALO_CACHE_DIR/debian<N> (/var/cache/pennalo/debian13 or debian12 by
#    default), remade after 30 days, and the packages apt fetches are kept
#    there too. Where no cache folder can be made, everything is fetched afresh.
# 2. The project's files (those git tracks, as they are in the working tree)
#    copied into the tree; nothing of the host's is mounted there but /proc,
#    /sys, /dev, /dev/pts, a fresh /dev/shm and the package cache.
# 3. Inside, as root: tests/other-release/inside.sh (the run command's set-up
#    and build, the test command's set-up; then, without a network, the normal
#    build and its whole ctest suite, the run command on Xvfb, the source and
#    binary packages and their check, and the package installed, tested as
#    installed (autopkgtest) and purged; beside the suite, the Windows stage
#    with that release's cross compiler, wine and NSIS).
# 4. The mounts are undone and the tree removed on every way out; a failed
#    run keeps its tree's log (printed) but not the tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
fail() { echo "other-release: FAIL: $*" >&2; exit 1; }

# The release: the one of Debian 12 and 13 that this machine is not.
host_release=$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")
release=${PENNALO_OTHER_RELEASE:-}
if [ -z "$release" ]; then
  case "$host_release" in
    debian-12) release=13 ;;
    debian-13) release=12 ;;
    *) fail "this machine is $host_release; the stage knows Debian 12 and 13 hosts" \
      "(PENNALO_OTHER_RELEASE=12 or 13 names the release to test)" ;;
  esac
fi
case "$release" in
  12) suite=bookworm ;;
  13) suite=trixie ;;
  *) fail "PENNALO_OTHER_RELEASE is '$release'; the supported releases are 12 and 13" ;;
esac
name=debian$release
mirror=http://deb.debian.org/debian
say() { echo "$name: $*"; }
# fail and need_tools; the stage cleans up after itself (undo, below).
run_name=$name harness_functions_only=1
# shellcheck source=../e2e/harness.sh
source tests/e2e/harness.sh

# What this stage needs from the host
[ "$(id -u)" = 0 ] ||
  fail "this stage makes a Debian $release tree with debootstrap and runs the tests in it with chroot and mounts," \
    "which needs root; run the test command as root (CI does)"
need_tools debootstrap chroot unshare mount umount tar
chroot / true 2>/dev/null || fail "this machine does not allow chroot (a container without CAP_SYS_CHROOT?)"
unshare --net true 2>/dev/null || fail "this machine does not allow a network namespace (unshare --net), which the checks run in"
# Every mount is made in a mount namespace of this stage's own, so that none
# outlives it even if it is killed; the trap below undoes them on every
# other way out as well.
if [ -z "${PENNALO_OTHER_RELEASE_NAMESPACE:-}" ]; then
  unshare --mount --propagation private true 2>/dev/null ||
    fail "this machine does not allow a mount namespace (unshare --mount), which the mounts need"
  PENNALO_OTHER_RELEASE=$release PENNALO_OTHER_RELEASE_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# The cache: the packed tree and apt's packages
cache=""
if mkdir -p "${PENNALO_CACHE_DIR:-/var/cache/pennalo}/$name/archives" 2>/dev/null &&
  [ -w "${PENNALO_CACHE_DIR:-/var/cache/pennalo}/$name" ]; then
  cache=$(realpath "${PENNALO_CACHE_DIR:-/var/cache/pennalo}/$name")
fi

work=$(mktemp -d /var/tmp/pennalo-$name.XXXXXX)
tree=$work/tree
mounted=()

mount_in_tree() {
  local target=$tree$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# Stops whatever still runs inside the tree (by its root), then undoes the
# mounts in reverse order; the tree is removed only when nothing is mounted in it.
undo() {
  local status=$?
  trap - EXIT INT TERM
  local pid root
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    root=$(readlink "/proc/$pid/root" 2>/dev/null) || continue
    [[ "$root" == "$tree" || "$root" == "$tree"/* ]] && kill -9 "$pid" 2>/dev/null
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
      echo "$name: could not unmount ${mounted[i]}" >&2
  done
  if grep -qF " $tree" /proc/self/mountinfo; then
    echo "$name: something is still mounted under $tree; left in place" >&2
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap undo EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The tree
started=$SECONDS
base=${cache:+$cache/base.tar}
if [ -n "$base" ] && [ -s "$base" ] && [ -z "$(find "$base" -mtime +30)" ]; then
  say "unpacking the cached Debian $release tree ($base)"
  mkdir "$tree"
  tar -C "$tree" -xf "$base"
else
  say "making a minimal Debian $release tree with debootstrap from $mirror"
  debootstrap --variant=minbase "$suite" "$tree" "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -n 30 "$work/debootstrap.log" >&2
    fail "debootstrap $suite did not finish"
  }
  if [ -n "$base" ]; then
    tar -C "$tree" -cf "$base.new" . && mv "$base.new" "$base"
  fi
fi
say "tree ready in $((SECONDS - started)) s: Debian $(cat "$tree/etc/debian_version")"

# No service of a package starts inside the tree, and names resolve as on the host.
printf '#!/bin/sh\nexit 101\n' >"$tree/usr/sbin/policy-rc.d"
chmod 755 "$tree/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$tree/etc/resolv.conf"

# The project's files
mkdir -p "$tree/root/pennalo"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -C "$tree/root/pennalo" -xf -
  epoch=$(git -C "$source_dir" log -1 --format=%ct)
else
  tar --exclude='./build*' --exclude=./dist -cf - . | tar -C "$tree/root/pennalo" -xf -
  epoch=$(date +%s)
fi
say "copied $(find "$tree/root/pennalo" -type f | wc -l) files of the project into the tree"

# Inside
mount_in_tree /proc -t proc proc
mount_in_tree /sys -t sysfs sysfs
mount_in_tree /dev --bind /dev
mount_in_tree /dev/pts --bind /dev/pts
mount_in_tree /dev/shm -t tmpfs -o mode=1777 tmpfs
[ -z "$cache" ] || mount_in_tree /var/cache/apt/archives --bind "$cache/archives"

# In the background, so that an interrupt is handled at once (bash runs a
# trap only after its foreground command ends).
# The set-up fetches packages; the checks run in a network namespace of their
# own, so that the servers they start (Xvfb's abstract sockets among them)
# cannot meet those of the host's tests running beside them.
inside() {
  chroot "$tree" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb SOURCE_DATE_EPOCH="$epoch" PENNALO_RELEASE="$release" \
    bash /root/pennalo/tests/other-release/inside.sh "$1"
}
status=0
# Stages running at once on one machine share the package cache, which apt
# locks while it works: their set-ups take turns, and the checks, which fetch
# nothing, use the tree's own folder.
if [ -n "$cache" ]; then
  exec 8>"$cache/lock"
  flock -w 1800 8 || fail "another stage has held the package cache for 30 minutes"
fi
inside prepare &
wait $! || status=$?
if [ -n "$cache" ]; then
  # Packages no longer in the release leave the cache.
  chroot "$tree" apt-get autoclean -q >/dev/null 2>&1 || true
  umount "$tree/var/cache/apt/archives" && unset 'mounted[${#mounted[@]}-1]'
  exec 8>&-
fi
if [ $status = 0 ]; then
  export -f inside
  export tree epoch release
  unshare --net bash -c 'ip link set lo up 2>/dev/null; inside check' &
  wait $! || status=$?
fi
say "$([ $status = 0 ] && echo pass || echo FAIL) after $((SECONDS - started)) s"
exit $status
