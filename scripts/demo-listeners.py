#!/usr/bin/env python3
"""Loopback listeners for the demo: prints "open1 open2 open3 closed1 closed2" port
numbers on one line, then accepts and closes connections on the open ones until killed.
Binds to 127.0.0.1 only."""
import select
import socket
import sys

listeners = []
for _ in range(3):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    s.listen(16)
    listeners.append(s)

closed = []
for _ in range(2):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    closed.append(s.getsockname()[1])
    s.close()  # nothing listens there afterwards

print(" ".join(str(p) for p in [l.getsockname()[1] for l in listeners] + closed), flush=True)
sys.stdout.close()

while True:
    ready, _, _ = select.select(listeners, [], [])
    for s in ready:
        conn, _ = s.accept()
        conn.close()
