#!/usr/bin/env python3
"""Checks a release executable of Sitelark: machine type, GUI subsystem, stripped (no
symbol table, no debug sections), the resources the program needs (icon MAINICON, version
resource with the expected file version, the manifest asking for common controls 6, the
dialog templates 1001 and 2001) and that it imports only system DLLs.

Usage: scripts/pe-check.py EXE x86|x64 VERSION     (VERSION like 1.3.0.0)
Prints nothing and exits 0 when everything holds; otherwise names each fault, exit 1.
"""
import fnmatch
import os
import re
import struct
import sys


def system_dll_patterns():
    """The names and patterns of scripts/system-dlls.txt."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "system-dlls.txt")
    with open(path, encoding="ascii") as f:
        lines = (line.strip() for line in f)
        return [line for line in lines if line and not line.startswith("#")]


SYSTEM_DLLS = system_dll_patterns()
MACHINES = {"x86": 0x14C, "x64": 0x8664}
RT_ICON, RT_DIALOG, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 5, 14, 16, 24


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        (self.machine, nsec, _, self.symtab, self.nsyms, optsize,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        self.is64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, opt + 68)[0]
        dirs = opt + (112 if self.is64 else 96)
        ndirs = struct.unpack_from("<I", data, dirs - 4)[0]
        self.dirs = [struct.unpack_from("<II", data, dirs + 8 * i) for i in range(ndirs)]
        self.sections = []
        sec = opt + optsize
        for i in range(nsec):
            name, vsize, va, rawsize, rawptr = struct.unpack_from("<8sIIII", data, sec + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode("ascii", "replace"), va,
                                  max(vsize, rawsize), rawptr))

    def off(self, rva):
        for _, va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("address 0x%x outside every section" % rva)

    def cstr(self, rva):
        o = self.off(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii", "replace")

    def imports(self):
        rva, size = self.dirs[1]
        names = []
        if not rva:
            return names
        o = self.off(rva)
        while True:
            name_rva = struct.unpack_from("<IIIII", self.data, o)[3]
            if name_rva == 0:
                break
            names.append(self.cstr(name_rva))
            o += 20
        return names

    def resources(self):
        """{type: {name: [data bytes of each language]}}; names are ints or strings."""
        rva, _ = self.dirs[2]
        if not rva:
            return {}
        base = self.off(rva)

        def entries(o):
            named, ids = struct.unpack_from("<HH", self.data, o + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, o + 16 + 8 * i)
                if name & 0x80000000:
                    so = base + (name & 0x7FFFFFFF)
                    n = struct.unpack_from("<H", self.data, so)[0]
                    key = self.data[so + 2:so + 2 + 2 * n].decode("utf-16-le")
                else:
                    key = name
                yield key, target

        out = {}
        for typ, t1 in entries(base):
            out[typ] = {}
            for name, t2 in entries(base + (t1 & 0x7FFFFFFF)):
                out[typ][name] = []
                for _, t3 in entries(base + (t2 & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.data, base + t3)
                    o = self.off(data_rva)
                    out[typ][name].append(self.data[o:o + size])
        return out


def check(path, arch, version):
    faults = []
    with open(path, "rb") as f:
        pe = Pe(f.read())
    if pe.machine != MACHINES[arch]:
        faults.append("machine 0x%x, not %s" % (pe.machine, arch))
    if pe.subsystem != 2:
        faults.append("subsystem %d, not Windows GUI" % pe.subsystem)
    if pe.symtab or pe.nsyms:
        faults.append("not stripped: symbol table present")
    debug = [s[0] for s in pe.sections if s[0].startswith((".debug", "/"))]
    if debug:
        faults.append("not stripped: sections " + " ".join(debug))

    bad = [d for d in pe.imports()
           if not any(fnmatch.fnmatchcase(d.lower(), p) for p in SYSTEM_DLLS)]
    if bad:
        faults.append("imports non-system DLLs: " + " ".join(bad))

    res = pe.resources()
    if "MAINICON" not in res.get(RT_GROUP_ICON, {}) or not res.get(RT_ICON):
        faults.append("no icon MAINICON")
    versions = [d for ds in res.get(RT_VERSION, {}).values() for d in ds]
    if not versions:
        faults.append("no version resource")
    else:
        text = versions[0].decode("utf-16-le", "replace")
        if not re.search("FileVersion\0+" + re.escape(version) + "\0", text):
            faults.append("version resource without FileVersion " + version)
        fixed = versions[0].find(struct.pack("<I", 0xFEEF04BD))
        if fixed < 0:
            faults.append("version resource without fixed file info")
        else:
            ms, ls = struct.unpack_from("<II", versions[0], fixed + 8)
            got = "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
            if got != version:
                faults.append("fixed file version %s, not %s" % (got, version))
    manifests = res.get(RT_MANIFEST, {})
    if 1 not in manifests:
        faults.append("no application manifest (RT_MANIFEST 1)")
    elif b"Microsoft.Windows.Common-Controls" not in manifests[1][0]:
        faults.append("manifest does not ask for the common controls")
    for dialog in (1001, 2001):
        if dialog not in res.get(RT_DIALOG, {}):
            faults.append("no dialog template %d" % dialog)
    return faults


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in MACHINES:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    try:
        faults = check(*sys.argv[1:])
    except (OSError, ValueError, struct.error) as e:
        faults = ["cannot read: %s" % e]
    for fault in faults:
        print("%s: %s" % (sys.argv[1], fault))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
