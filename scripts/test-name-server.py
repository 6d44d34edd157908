#!/usr/bin/env python3
# The tests' own name server (DNS over UDP, port 53), so that no test run asks the
# machine's name server, waits for it, or sends a lookup off the machine. It answers at once:
#   a name under .invalid      "no such name" (NXDOMAIN), as such a name gets everywhere
#   a name under .test         127.0.0.1 for an address (A) question, no records for others
#   any other question         REFUSED: this server serves nothing else
# It binds the first free address of 127.0.53.1 to 127.0.53.99 (port 53 needs root), so
# that test runs side by side each have their own, and prints that address as one line on
# standard output once it serves. It ends on SIGTERM, and by itself once the process that
# started it is gone, so that a killed run leaves no server behind.
#   usage: test-name-server.py
import os
import select
import socket
import struct
import sys

NXDOMAIN, REFUSED = 3, 5


def bind_free_address():
    for n in range(1, 100):
        address = '127.0.53.%d' % n
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        try:
            s.bind((address, 53))
            return s, address
        except OSError:
            s.close()
    sys.exit('test-name-server: no free address in 127.0.53.1-99 on port 53')


def question_end(q):
    # The end of the first question's name, or None when the packet is cut short.
    i = 12
    while i < len(q) and q[i] != 0:
        if q[i] & 0xC0:  # a pointer: never in a question a resolver sends
            return None
        i += q[i] + 1
    return i if i + 5 <= len(q) else None


def answer(q):
    if len(q) < 12:
        return None
    tid, flags, qdcount = struct.unpack('>HHH', q[:6])
    if flags & 0x8000 or qdcount != 1:  # an answer, or not one question: drop it
        return None
    end = question_end(q)
    if end is None:
        return None
    labels, j = [], 12
    while q[j] != 0:
        labels.append(q[j + 1:j + 1 + q[j]].decode('ascii', 'replace').lower())
        j += q[j] + 1
    qtype, qclass = struct.unpack('>HH', q[end + 1:end + 5])
    question = q[12:end + 5]
    # Answer, the question's opcode and "recursion desired", "recursion available".
    base = 0x8000 | (flags & 0x7900) | 0x0080
    top = labels[-1] if labels else ''
    if top == 'invalid':
        return struct.pack('>HHHHHH', tid, base | NXDOMAIN, 1, 0, 0, 0) + question
    if top == 'test':
        if qtype in (1, 255) and qclass == 1:  # A or ANY, class IN
            record = b'\xc0\x0c' + struct.pack('>HHIH', 1, 1, 60, 4) + socket.inet_aton('127.0.0.1')
            return struct.pack('>HHHHHH', tid, base, 1, 1, 0, 0) + question + record
        return struct.pack('>HHHHHH', tid, base, 1, 0, 0, 0) + question
    return struct.pack('>HHHHHH', tid, base | REFUSED, 1, 0, 0, 0) + question


def main():
    parent = os.getppid()
    s, address = bind_free_address()
    print(address, flush=True)
    # Nothing more is written: the reader of the address may close its end.
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 1)
    while os.getppid() == parent:
        ready, _, _ = select.select([s], [], [], 1.0)
        if not ready:
            continue
        try:
            q, peer = s.recvfrom(4096)
        except OSError:
            continue
        reply = answer(q)
        if reply is not None:
            try:
                s.sendto(reply, peer)
            except OSError:
                pass


if __name__ == '__main__':
    main()
