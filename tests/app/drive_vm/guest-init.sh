#!/bin/busybox sh
# The guest's whole system. It runs the tray command for each case and tells
# the host through lines that begin with "@@ "; the host checks the trays from
# outside and answers "go" when a case may go on. The drives are told apart by
# where they sit: the first and second IDE channel (ata1, ata2) and virtio.
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

say() { echo "@@ $*"; }

# Stops here at once: ending init would panic the kernel instead.
finish() {
  say end "$@"
  sync
  poweroff -f
}

# The block device of the drive whose place in sysfs has the folder $1, or
# nothing.
drive_at() {
  for block in /sys/block/sr*; do
    case "$(readlink -f "$block")" in
      */"$1"/*) echo "/dev/${block##*/}"; return 0 ;;
    esac
  done
  return 1
}

mounts_of() { grep -c "^$1 " /proc/mounts; }

# run_case NAME PLACE [mounted]: the tray commands on a device folder whose
# only drive is that one, as /dev/cdrom would be: the state, a toggle (an
# eject for the mounted disc) that opens, the state again, a toggle that
# closes, and the state once more.
run_case() {
  device=$(drive_at "$2") || { say missing "$1"; return; }
  mkdir -p "/cases/$1"
  ln -s "$device" "/cases/$1/cdrom"
  if [ "$3" = mounted ]; then
    mkdir -p "/mnt/$1"
    mount -t iso9660 -o ro "$device" "/mnt/$1" || say mount-failed "$1"
  fi
  before=$(mounts_of "$device")
  state_before=$(timeout 60 tray status "/cases/$1")
  if [ "$3" = mounted ]; then
    timeout 60 tray open "/cases/$1"
  else
    timeout 60 tray toggle "/cases/$1"
  fi
  opened=$?
  state_after=$(timeout 60 tray status "/cases/$1")
  say opened "$1" device="$device" rc=$opened mounted-before="$before" mounted-after="$(mounts_of "$device")" \
    state-before="$state_before" state-after="$state_after"
  read -r answer
  [ "$answer" = go ] || finish "host said $answer"
  timeout 60 tray toggle "/cases/$1"
  closed=$?
  say closed "$1" rc=$closed state="$(timeout 60 tray status "/cases/$1")"
}

# No CD-ROM driver is loaded yet, so the guest has no drive at all.
timeout 60 tray open /dev
opened=$?
timeout 60 tray close /dev
closed=$?
state=$(timeout 60 tray status /dev)
say nodrive open-rc=$opened close-rc=$closed state="$state" status-rc=$?

while read -r module; do
  insmod "/lib/modules/$module" || say insmod-failed "$module"
done </lib/modules/order

# The drives appear as the buses are scanned.
tries=0
until drive_at ata1 >/dev/null && drive_at ata2 >/dev/null && drive_at virtio0 >/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 120 ] && break
  sleep 0.5
done

run_case atapi ata1
run_case scsi virtio0
run_case mounted ata2 mounted
finish
