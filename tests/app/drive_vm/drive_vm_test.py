#!/usr/bin/env python3
"""Moves the trays of emulated CD-ROM drives with the program's own drive code
on the real CD-ROM driver of Debian's kernel, in a QEMU guest, and checks from
outside over QMP that each tray opened and then closed again: the state
reads disc (closed, a disc in), a toggle opens, the state reads open, a
toggle closes. The ATAPI drive's disc is taken out while its tray is open,
so that its state then reads closed.

One boot serves every case, in this order:
  nodrive  before any CD-ROM driver is loaded the guest has no drive at all:
           every command returns with status 1, the state is no-drive and no
           tray moves;
  atapi    an ATAPI drive (ide-cd) on the PIIX IDE controller;
  scsi     a SCSI drive (scsi-cd) on virtio-scsi;
  mounted  an ATAPI drive whose disc the guest has mounted: the kernel keeps
           the door locked for a program without privileges while the disc is
           mounted, so the tray opens only if the command unmounts it before
           the eject.

The kernel and its modules come from Debian's current kernel package, fetched
with apt-get and unpacked into the work folder once, not installed.
"""

import argparse
import json
import lzma
import queue
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

# The whole boot, every case included; TCG boots in well under a minute.
BOOT_SECONDS = 300
# Each drive by its QMP name; the guest finds them by their place (the first
# and second IDE channel, the virtio SCSI adapter), and runs them in this order.
DRIVES = {
    "atapi": ["-device", "ide-cd,drive=atapi,bus=ide.0,id=atapi-cd"],
    "scsi": ["-device", "virtio-scsi-pci", "-device", "scsi-cd,drive=scsi"],
    "mounted": ["-device", "ide-cd,drive=mounted,bus=ide.1"],
}
MODULES = ["ata_piix", "virtio_pci", "virtio_scsi", "sr_mod", "isofs"]


class Failure(Exception):
    pass


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"{' '.join(map(str, command))} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


# --- the kernel ------------------------------------------------------------

def current_kernel_package():
    """The kernel package that linux-image-amd64 points at, or None when the
    package lists do not say."""
    result = subprocess.run(["apt-cache", "depends", "linux-image-amd64"], capture_output=True, text=True)
    match = re.search(r"Depends:\s*(linux-image-\S+)", result.stdout)
    return match.group(1) if match else None


def module_load_order(dep_file, wanted):
    """Every module that the wanted ones need, each after its dependencies,
    as paths relative to the modules folder."""
    depends = {}
    for line in dep_file.read_text().splitlines():
        module, _, needs = line.partition(":")
        depends[module] = needs.split()
    by_name = {re.sub(r"\.ko(\.\w+)?$", "", Path(m).name).replace("-", "_"): m for m in depends}
    order = []

    def visit(module):
        if module in order:
            return
        for need in depends[module]:
            visit(need)
        order.append(module)

    for name in wanted:
        if name not in by_name:
            raise Failure(f"the kernel has no module {name}")
        visit(by_name[name])
    return order


def copy_module(source, target_folder):
    """Copies a module for busybox's insmod, which wants it uncompressed."""
    name = source.name
    if name.endswith(".ko.xz"):
        target = target_folder / name[: -len(".xz")]
        target.write_bytes(lzma.decompress(source.read_bytes()))
    elif name.endswith(".ko"):
        target = target_folder / name
        shutil.copyfile(source, target)
    else:
        raise Failure(f"cannot unpack the module {source}")
    return target.name


def prepare_kernel(work):
    """The folder holding vmlinuz, the needed modules and their load order
    ("order"), made once per kernel package."""
    kernels = work / "kernel"
    package = current_kernel_package()
    if package is None:
        ready = sorted(p.parent for p in kernels.glob("*/ready"))
        if not ready:
            raise Failure("apt-cache does not know linux-image-amd64: run apt-get update")
        return ready[-1]
    folder = kernels / package
    if (folder / "ready").exists():
        return folder
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    with tempfile.TemporaryDirectory(dir=kernels) as scratch:
        scratch = Path(scratch)
        run("apt-get", "download", "-q", package, cwd=scratch)
        run("dpkg-deb", "-x", next(scratch.glob("*.deb")), scratch / "root")
        version = next((scratch / "root/lib/modules").iterdir()).name
        run("depmod", "-b", scratch / "root", version)
        modules = scratch / "root/lib/modules" / version
        order = [copy_module(modules / m, folder) for m in module_load_order(modules / "modules.dep", MODULES)]
        (folder / "order").write_text("".join(f"{m}\n" for m in order))
        shutil.copyfile(scratch / f"root/boot/vmlinuz-{version}", folder / "vmlinuz")
    (folder / "ready").write_text(package + "\n")
    for older in kernels.iterdir():
        if older != folder:
            shutil.rmtree(older)
    return folder


# --- the guest's files -------------------------------------------------------

def make_disc(work):
    disc = work / "disc.iso"
    if not disc.exists():
        with tempfile.TemporaryDirectory(dir=work) as content:
            (Path(content) / "README.TXT").write_text("A disc in an emulated drive.\n")
            run("xorriso", "-as", "mkisofs", "-quiet", "-V", "TRAYVO", "-o", disc.with_suffix(".tmp"), content)
        disc.with_suffix(".tmp").rename(disc)
    return disc


class Cpio:
    """An initramfs archive in the kernel's "newc" format; device nodes are
    written as entries, so no root rights are needed."""

    def __init__(self):
        self.data = bytearray()
        self.inode = 0

    def add(self, name, mode, content=b"", rdev=(0, 0)):
        self.inode += 1
        fields = [self.inode, mode, 0, 0, 1, 0, len(content), 0, 0, rdev[0], rdev[1], len(name) + 1, 0]
        self.data += b"070701" + b"".join(b"%08X" % f for f in fields) + name.encode() + b"\0"
        self.pad()
        self.data += content
        self.pad()

    def folder(self, name):
        self.add(name, stat.S_IFDIR | 0o755)

    def file(self, name, source):
        self.add(name, stat.S_IFREG | 0o755, Path(source).read_bytes())

    def pad(self):
        self.data += b"\0" * (-len(self.data) % 4)

    def finish(self):
        self.add("TRAILER!!!", 0)
        return bytes(self.data)


def make_initramfs(work, kernel, init, tray_command):
    archive = Cpio()
    for folder in ["bin", "dev", "proc", "sys", "mnt", "cases", "lib", "lib/modules"]:
        archive.folder(folder)
    archive.add("dev/console", stat.S_IFCHR | 0o600, rdev=(5, 1))
    archive.file("init", init)
    archive.file("bin/busybox", "/bin/busybox")
    archive.file("bin/tray", tray_command)
    for module in (kernel / "order").read_text().split():
        archive.file(f"lib/modules/{module}", kernel / module)
    archive.file("lib/modules/order", kernel / "order")
    path = work / "initramfs.cpio"
    path.write_bytes(archive.finish())
    return path


# --- the guest ---------------------------------------------------------------

class Guest:
    """QEMU with its serial console on a pipe and QMP on a socket."""

    def __init__(self, kernel, initramfs, disc):
        # A socket's path has a short length limit, which a build folder may pass.
        self.sockets = tempfile.TemporaryDirectory()
        self.qmp_path = Path(self.sockets.name) / "qmp"
        self.console = []
        self.messages = queue.Queue()
        self.deadline = time.monotonic() + BOOT_SECONDS
        drives = []
        for name, device in DRIVES.items():
            drives += ["-drive", f"if=none,id={name},file={disc},format=raw,media=cdrom,readonly=on", *device]
        self.process = subprocess.Popen(
            ["qemu-system-x86_64", "-machine", "pc,accel=tcg", "-m", "256", "-nodefaults", "-no-user-config",
             "-display", "none", "-no-reboot", "-kernel", kernel / "vmlinuz", "-initrd", initramfs,
             "-append", "console=ttyS0 panic=-1 loglevel=4", "-serial", "stdio",
             "-qmp", f"unix:{self.qmp_path},server=on,wait=off", *drives],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        threading.Thread(target=self.read_console, daemon=True).start()
        self.qmp = None
        self.events = []

    def read_console(self):
        for raw in self.process.stdout:
            line = raw.decode(errors="replace").rstrip("\r\n")
            self.console.append(line)
            said = re.search(r"@@ (.*)", line)
            if said:
                self.messages.put(said.group(1))
        self.messages.put(None)

    def left(self):
        return max(0.0, self.deadline - time.monotonic())

    def connect(self):
        self.qmp = self.open_qmp()
        self.command("qmp_capabilities")

    def open_qmp(self):
        while self.left() > 0:
            if self.process.poll() is not None:
                raise Failure(f"QEMU ended at once with status {self.process.returncode}")
            try:
                sock = socket.socket(socket.AF_UNIX)
                sock.settimeout(self.left())
                sock.connect(str(self.qmp_path))
                stream = sock.makefile("rwb")
                if "QMP" not in json.loads(stream.readline()):
                    raise Failure("QMP sent no greeting")
                return stream
            except (FileNotFoundError, ConnectionRefusedError):
                sock.close()
                time.sleep(0.1)
        raise Failure("QMP never came up")

    def command(self, name, **arguments):
        self.qmp.write(json.dumps({"execute": name, "arguments": arguments}).encode() + b"\n")
        self.qmp.flush()
        while True:
            line = self.qmp.readline()
            if not line:
                raise Failure("QMP closed")
            reply = json.loads(line)
            if "event" in reply:
                self.events.append(reply)
            elif "error" in reply:
                raise Failure(f"QMP {name}: {reply['error']}")
            elif "return" in reply:
                return reply["return"]

    def trays(self):
        """Which drives have their tray open, by drive name."""
        return {d["device"]: d["tray_open"] for d in self.command("query-block") if "tray_open" in d}

    def tray_moves(self):
        """The tray moves QEMU has reported since the last call, in order."""
        self.command("query-status")  # brings in every event sent before it
        moves = [(e["data"]["device"], e["data"]["tray-open"]) for e in self.events
                 if e["event"] == "DEVICE_TRAY_MOVED"]
        self.events.clear()
        return moves

    def expect(self, *words):
        """The guest's next message, which must begin with these words; its
        key=value fields."""
        wanted = " ".join(words)
        try:
            message = self.messages.get(timeout=self.left())
        except queue.Empty:
            raise Failure(f"no '{wanted}' from the guest within {BOOT_SECONDS} s of the start") from None
        if message is None:
            raise Failure(f"the guest stopped before '{wanted}'")
        said = message.split()
        if said[: len(words)] != list(words):
            raise Failure(f"the guest said '{message}' where '{wanted}' was due")
        return dict(f.partition("=")[::2] for f in said[len(words):])

    def answer(self, text):
        self.process.stdin.write(text.encode() + b"\n")
        self.process.stdin.flush()

    def stop(self):
        """Waits for the guest to power off, within the boot's time."""
        try:
            self.process.wait(timeout=min(30.0, self.left()))
        except subprocess.TimeoutExpired:
            raise Failure("the guest did not power off") from None

    def kill(self):
        self.process.kill()
        self.process.wait()
        self.sockets.cleanup()


def check(condition, what):
    if not condition:
        raise Failure(what)


def check_trays(guest, open_drive, moves, when):
    trays = guest.trays()
    check(set(trays) == set(DRIVES), f"{when}: QMP lists the drives {sorted(trays)}")
    wanted = {name: name == open_drive for name in DRIVES}
    check(trays == wanted, f"{when}: trays open {trays}, expected {wanted}")
    seen = guest.tray_moves()
    check(seen == moves, f"{when}: tray moves {seen}, expected {moves}")


def run_cases(guest):
    started = time.monotonic()
    said = guest.expect("nodrive")
    check(said == {"open-rc": "1", "close-rc": "1", "state": "no-drive", "status-rc": "1"},
          f"without a drive the commands ended with {said}")
    check_trays(guest, None, [], "without a drive")
    print(f"nodrive: every command returned 1, the state was no-drive, no tray moved "
          f"({time.monotonic() - started:.1f} s after the start)")

    for name in DRIVES:
        said = guest.expect("opened", name)
        check(said.get("rc") == "0", f"{name}: tray open ended with {said}")
        check_trays(guest, name, [(name, True)], f"{name} after tray open")
        was_mounted = name == "mounted"
        check(said.get("mounted-before") == str(int(was_mounted)), f"{name}: disc mounted before the eject: {said}")
        check(said.get("mounted-after") == "0", f"{name}: the disc is still mounted after the eject: {said}")
        check(said.get("state-before") == "disc" and said.get("state-after") == "open",
              f"{name}: the state before and after the tray opened: {said}")
        emptied = name == "atapi"
        if emptied:
            guest.command("blockdev-remove-medium", id=f"{name}-cd")
        guest.answer("go")
        closed = guest.expect("closed", name)
        check(closed.get("rc") == "0", f"{name}: tray close ended with {closed}")
        wanted_state = "closed" if emptied else "disc"
        check(closed.get("state") == wanted_state, f"{name}: the state after the close: {closed}, expected {wanted_state}")
        check_trays(guest, None, [(name, False)], f"{name} after tray close")
        unmounted = " after the unmount" if was_mounted else ""
        how = "ejected" if was_mounted else "toggled open"
        print(f"{name}: {said.get('device')} disc, {how}{unmounted}, open, toggled closed, {closed.get('state')} "
              f"({time.monotonic() - started:.1f} s)")
    guest.expect("end")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tray-command", type=Path, required=True)
    parser.add_argument("--init", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    args = parser.parse_args()
    args.work.mkdir(parents=True, exist_ok=True)

    started = time.monotonic()
    guest = None
    try:
        kernel = prepare_kernel(args.work)
        initramfs = make_initramfs(args.work, kernel, args.init, args.tray_command)
        disc = make_disc(args.work)
        print(f"kernel {(kernel / 'ready').read_text().strip()}, set up in {time.monotonic() - started:.1f} s")
        guest = Guest(kernel, initramfs, disc)
        guest.connect()
        run_cases(guest)
        guest.stop()
        guest.kill()
    # Whatever went wrong, the guest is stopped and its console shown.
    except Exception as failure:  # noqa: BLE001
        print(f"FAILED: {failure!r}" if not isinstance(failure, Failure) else f"FAILED: {failure}")
        if guest:
            guest.kill()
            print("--- the guest's console ---")
            print("\n".join(guest.console))
        return 1
    print(f"all cases passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
