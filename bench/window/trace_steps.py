#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Pennalo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Follows each movement of a `perf trace` of movement_bench, the X server and
one program (bench/window/trace.sh) through its steps, and prints the median
time from the motion's request to each step, and between steps, in µs.

  trace_steps.py TRACE PROGRAM_COMM

A movement starts when movement_bench writes its XTest motion (36 bytes); the
steps are the first of their kind after the previous one:
  server reads    the X server reads that request
  event sent      the server writes the program's pointer event
  reader reads    the program's event reader thread reads it (Qt's xcb thread;
                  for a single-threaded program, its one thread)
  reader wakes    the reader thread wakes the main thread (eventfd write)
  main wakes      the main thread's wait returns
  first request   the main thread's first write to the server after that: for
                  Qt, the handler has run and painted by then
  image request   the main thread's last write before the server reports the
                  damage: the shared-memory put
  damage sent     the server writes the damage report to movement_bench
  damage read     movement_bench reads it
"""
import re
import statistics
import sys

LINE = re.compile(r"^\s*([\d.]+) \(\s*([\d.]*)(?: ms)?\): (\S+)/(\d+) +(.*)$")
CALL = re.compile(r"^(\w+)\((?:\w+: (\d+))?.*\)\s+(?:= (-?\d+))?")
CONT = re.compile(r"^\.\.\. \[continued\]: (\w+)\(\)\)\s+= (-?\d+)")


def events(path):
    """(start, end, comm, tid, call, fd, result) of every finished call."""
    pending = {}
    out = []
    with open(path, errors="replace") as f:
        for line in f:
            m = LINE.match(line)
            if not m:
                continue
            start, duration, comm, tid, rest = float(m[1]), m[2], m[3], int(m[4]), m[5]
            c = CONT.match(rest)
            if c:
                fd = pending.pop(tid, None)
                if duration:
                    out.append((start, start + float(duration), comm, tid, c[1], fd, int(c[2])))
                continue
            c = CALL.match(rest)
            if not c:
                continue
            fd = int(c[2]) if c[2] else None
            if not duration or c[3] is None:
                pending[tid] = fd
                continue
            out.append((start, start + float(duration), comm, tid, c[1], fd, int(c[3])))
    out.sort(key=lambda e: e[1])
    return out


def main():
    evs = events(sys.argv[1])
    program = sys.argv[2][:15]
    threads = {}
    for e in evs:
        threads.setdefault(e[2], set()).add(e[3])
    mains = sorted(threads.get(program, ()))
    if not mains:
        sys.exit(f"trace_steps: no thread of {program} in the trace")
    main_tid = mains[0]
    reader = [tid for comm, tids in threads.items() if comm.startswith("QXcbEventQueue") for tid in tids]
    reader_tid = reader[0] if reader else main_tid
    writes = ("write", "writev", "sendmsg", "sendto")
    reads = ("read", "recvmsg", "recvfrom")
    # The bench's requests to the server go on one descriptor: that of its 36-byte motion writes.
    starts = [i for i, e in enumerate(evs) if e[2] == "movement_bench" and e[4] == "writev" and e[6] == 36]
    if not starts:
        sys.exit("trace_steps: no motion request in the trace")
    bench_fd = evs[starts[0]][5]
    names = ["server reads", "event sent", "reader reads", "reader wakes", "main wakes", "first request",
             "image request", "damage sent", "damage read"]
    rows = []
    for n, i in enumerate(starts):
        end = starts[n + 1] if n + 1 < len(starts) else len(evs)
        seg = evs[i + 1:end]
        t0 = evs[i][0]
        marks = {}

        def find(pred, after):
            for j in range(after, len(seg)):
                if pred(seg[j]):
                    return j
            return None

        j = find(lambda e: e[2] == "Xvfb" and e[4] in reads and e[6] > 0, 0)
        if j is None:
            continue
        server_bench_fd = seg[j][5]
        marks["server reads"] = seg[j][1]
        j = find(lambda e: e[2] == "Xvfb" and e[4] in writes and e[5] != server_bench_fd, j + 1)
        if j is None:
            continue
        program_fd = seg[j][5]
        marks["event sent"] = seg[j][1]
        j = find(lambda e: e[3] == reader_tid and e[4] in reads and e[6] > 0, j + 1)
        if j is None:
            continue
        marks["reader reads"] = seg[j][1]
        if reader_tid != main_tid:
            jj = find(lambda e: e[3] == reader_tid and e[4] == "write", j + 1)
            if jj is None:
                continue
            marks["reader wakes"] = seg[jj][1]
            # Calls are in the order they end: the main thread's first to end after the wake-up is its wait.
            j2 = find(lambda e: e[3] == main_tid, jj + 1)
            if j2 is None:
                continue
            marks["main wakes"] = seg[j2][1]
            j = max(j, j2)
        # Where the server reports damage to the bench, the request that caused it is the program's last write before.
        d = find(lambda e: e[2] == "Xvfb" and e[4] in writes and e[5] == server_bench_fd, j + 1)
        if d is None:
            continue
        marks["damage sent"] = seg[d][1]
        req = [x for x in range(j, d) if seg[x][3] == main_tid and seg[x][4] in writes and seg[x][5] != 5
               and seg[x][4] != "write"]
        if not req:
            continue
        marks["first request"] = seg[req[0]][0]
        marks["image request"] = seg[req[-1]][0]
        r = find(lambda e: e[2] == "movement_bench" and e[4] in reads and e[6] > 0, d + 1)
        if r is None:
            continue
        marks["damage read"] = seg[r][1]
        rows.append({k: (v - t0) * 1000 for k, v in marks.items()})
    # Leave out the warm-up (a tenth more than the movements counted).
    rows = rows[len(rows) // 11:]
    print(f"{len(rows)} movements followed, program {program}; µs from the motion request (median), and from the step before:")
    print()
    print("| step | from the motion | from the step before |")
    print("|---|---:|---:|")
    prev = 0.0
    for name in names:
        vals = [r[name] for r in rows if name in r]
        if not vals:
            continue
        med = statistics.median(vals)
        gaps = []
        for r in rows:
            if name in r:
                before = [r[x] for x in names[:names.index(name)] if x in r]
                gaps.append(r[name] - (before[-1] if before else 0.0))
        print(f"| {name} | {med:.0f} | {statistics.median(gaps):.0f} |")


main()
