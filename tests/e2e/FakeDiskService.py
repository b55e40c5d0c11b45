#!/usr/bin/python3
"""A stand-in for the desktop's disk service on a system bus of its own.

Starts a private message bus that listens at FOLDER/system_bus_socket, takes
the disk service's name on it and answers as FOLDER/disks.json says: the
block devices are read at the start, the answers at each call, so that a
test may change them between calls:

    {"blocks": [{"path": OBJECT PATH, "device": DEVICE NUMBER, "filesystem": true}],
     "lookup": ANSWER, "unmount": ANSWER}

where an ANSWER is "answer", "refuse" (an error reply), "never" (the call is
kept and never answered) or "garbage" (an answer of the wrong type). Every
call is appended to FOLDER/calls.txt as it arrives, one line each: the
method, then the object it was made on. FOLDER/ready holds the bus's address
once the name is taken. Runs until SIGTERM, which ends the bus too.

Usage: FakeDiskService.py FOLDER
"""
import json
import os
import signal
import subprocess
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.freedesktop.UDisks2"
ROOT = "/org/freedesktop/UDisks2"
BLOCK = "org.freedesktop.UDisks2.Block"
FILESYSTEM = "org.freedesktop.UDisks2.Filesystem"

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""


INTERFACES = Gio.DBusNodeInfo.new_for_xml(f"""
<node>
  <interface name="org.freedesktop.DBus.ObjectManager">
    <method name="GetManagedObjects"><arg type="a{{oa{{sa{{sv}}}}}}" direction="out"/></method>
  </interface>
  <interface name="{FILESYSTEM}">
    <method name="Unmount"><arg type="a{{sv}}" direction="in"/></method>
  </interface>
</node>""").interfaces


class DiskService:
    def __init__(self, folder):
        self.folder = folder
        self.kept = []
        self.registrations = []

    def config(self):
        with open(os.path.join(self.folder, "disks.json")) as f:
            return json.load(f)

    def log(self, line):
        with open(os.path.join(self.folder, "calls.txt"), "a") as f:
            f.write(line + "\n")

    def objects(self, blocks):
        result = {ROOT + "/Manager": {"org.freedesktop.UDisks2.Manager": {"Version": GLib.Variant("s", "2.9.4")}}}
        for block in blocks:
            entry = {BLOCK: {"DeviceNumber": GLib.Variant("t", block["device"])}}
            if block.get("filesystem", True):
                entry[FILESYSTEM] = {"MountPoints": GLib.Variant("aay", [b"/media/disc\0"])}
            result[block["path"]] = entry
        return result

    def answer(self, connection, invocation, how, value):
        if how == "never":
            self.kept.append(invocation)
        elif how == "garbage":
            # Past the library's check of the answer against the interface.
            reply = invocation.get_message().new_method_reply()
            reply.set_body(GLib.Variant("(s)", ("nonsense",)))
            connection.send_message(reply, Gio.DBusSendMessageFlags.NONE)
            self.kept.append(invocation)
        elif how == "refuse":
            invocation.return_dbus_error("org.freedesktop.UDisks2.Error.DeviceBusy",
                                         "Error unmounting: target is busy\n\x1b[31m")
        else:
            invocation.return_value(value)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        self.log(f"{method} {path}")
        config = self.config()
        if method == "GetManagedObjects":
            value = GLib.Variant("(a{oa{sa{sv}}})", (self.objects(config.get("blocks", [])),))
            self.answer(connection, invocation, config.get("lookup", "answer"), value)
        else:
            self.answer(connection, invocation, config.get("unmount", "answer"), None)

    def register(self, connection):
        config = self.config()
        manager, filesystem = INTERFACES
        self.registrations.append(connection.register_object(ROOT, manager, self.call, None, None))
        for block in config.get("blocks", []):
            self.registrations.append(connection.register_object(block["path"], filesystem, self.call, None, None))


def main():
    folder = sys.argv[1]
    socket = os.path.join(folder, "system_bus_socket")
    config_file = os.path.join(folder, "bus.conf")
    with open(config_file, "w") as f:
        f.write(BUS_CONFIG.format(socket=socket))
    bus = subprocess.Popen(["dbus-daemon", "--nofork", "--nopidfile", "--config-file=" + config_file])
    try:
        while not os.path.exists(socket):
            if bus.poll() is not None:
                sys.exit("the bus did not start")
            time.sleep(0.01)
        address = "unix:path=" + socket
        connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        service = DiskService(folder)
        service.register(connection)
        connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                             GLib.Variant("(su)", (SERVICE, 4)), None, Gio.DBusCallFlags.NONE, -1, None)
        loop = GLib.MainLoop()
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
        with open(os.path.join(folder, "ready.tmp"), "w") as f:
            f.write(address)
        os.rename(os.path.join(folder, "ready.tmp"), os.path.join(folder, "ready"))
        loop.run()
    finally:
        bus.terminate()
        bus.wait()


if __name__ == "__main__":
    main()
