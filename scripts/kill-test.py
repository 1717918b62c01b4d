#!/usr/bin/python3
"""Kills velkar-cli at random moments while it generates a form, generates a
form with its data module, converts a form file either way, draws a form's
picture and replaces a table, and checks that every file it writes is
afterwards the old file or the new one, never a torn one. A data module's
three files are one set: afterwards they are whole or absent, or only its
form files are there without its unit, which the next run asks about (and
with --force completes); a unit without its binary form file never is.
With strace at hand, it also kills a describe into a hard-linked description
file while its writes are slowed, inside the in-place copy, and checks both
links.

Usage: scripts/kill-test.py [--kills N] [--cli PATH]
(N kills for each operation, 40 by default; PATH defaults to build/bin/velkar-cli).
Half of the kills fall anywhere in a run, half shortly after its first
temporary file appears, when the files are being written. The run that follows
a kill must remove the temporary files the killed one left behind.
Exits 1 and names the file when one is neither old nor new.
"""
import argparse
import glob
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPORARY_MARK = ".velkar-tmp."

FIELDS_OLD = ['"ID",ftInteger,0,false', '"NAME",ftString,30,false', '"NOTE",ftMemo,20,false']
FIELDS_NEW = ['"ID",ftInteger,0,false', '"CODE",ftString,5,false', '"PRICE",ftFloat,0,false',
              '"REMARK",ftMemo,10,false']


def description(table, fields, indexes):
    lines = ["[Tables]", "Name1=" + table, "", "[" + table + "]"]
    lines += ["Field%d=%s" % (i, f) for i, f in enumerate(fields)]
    lines += ["Index%d=%s" % (i, x) for i, x in enumerate(indexes)]
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


def run(cli, args, cwd):
    result = subprocess.run([cli] + args, cwd=cwd, capture_output=True)
    if result.returncode != 0:
        sys.exit("velkar-cli %s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))


def snapshot(folder, names):
    files = {}
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def restore(folder, files, names):
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)
        if name in files:
            with open(path, "wb") as f:
                f.write(files[name])


def unstable_bytes(a, b):
    """Positions where two runs that should give the same file differ (a time stamp)."""
    if len(a) != len(b):
        sys.exit("two runs gave files of different lengths; cannot compare")
    return {i for i in range(len(a)) if a[i] != b[i]}


def paradox_pointer_bytes(name, data):
    """Header bytes of a Paradox file that hold memory addresses of the program
    that wrote it (the format keeps them for run time; pxlib writes its own,
    which move from run to run). Two runs may happen to agree on some of their
    bytes, so they are named here rather than found by comparing runs."""
    if data is None or not (name.endswith(".DB") or name.endswith(".PX")) or len(data) < 0x58:
        return set()
    primary_index = data[4] == 1
    fields = struct.unpack_from("<H", data, 0x21)[0]
    positions = set(range(0x16, 0x1E)) | set(range(0x30, 0x38))
    # After the field types: the table name's pointer, then (not in a
    # primary index) one pointer per field name.
    start = (0x58 if primary_index or data[0x39] < 5 else 0x78) + 2 * fields
    count = 1 if primary_index else 1 + fields
    return positions | set(range(start, start + 4 * count))


def same(a, b, unstable):
    return len(a) == len(b) and all(a[i] == b[i] for i in range(len(a)) if i not in unstable)


def temporary_files(folder):
    return [n for n in os.listdir(folder) if TEMPORARY_MARK in n]


def kill_during(cli, args, cwd, folder, targeted, window):
    process = subprocess.Popen([cli] + args, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if targeted:
        # Waits for the first temporary file, then a little more.
        deadline = time.monotonic() + 10
        while process.poll() is None and not temporary_files(folder) and time.monotonic() < deadline:
            pass
        time.sleep(random.uniform(0, 0.004))
    else:
        time.sleep(random.uniform(0, window))
    process.send_signal(signal.SIGKILL)
    process.wait()
    return process.returncode == -signal.SIGKILL


def check(folder, names, old, new, unstable, where):
    states = []
    for name in names:
        path = os.path.join(folder, name)
        now = open(path, "rb").read() if os.path.exists(path) else None
        if old.get(name) is not None and now == old[name]:
            states.append("old=new" if old[name] == new.get(name) else "old")
        elif new.get(name) is not None and now is not None and same(now, new[name], unstable.get(name, set())):
            states.append("new")
        elif now is None and (name not in old or name not in new):
            states.append("absent")
        else:
            sys.exit("%s: %s is neither the old nor the new file" % (where, name))
    return tuple(states)


def kill_loop(label, cli, args, cwd, folder, names, old, new, unstable, kills, window):
    outcomes = {}
    killed = 0
    for k in range(kills):
        restore(folder, old, names)
        killed += kill_during(cli, args, cwd, folder, k % 2 == 1, window)
        state = check(folder, names, old, new, unstable, "%s, kill %d" % (label, k + 1))
        outcomes[state] = outcomes.get(state, 0) + 1
    # A whole run after the kills removes what they left behind.
    restore(folder, old, names)
    run(cli, args, cwd)
    left = temporary_files(folder)
    if left:
        sys.exit("%s: temporary files left after a whole run: %s" % (label, left))
    check(folder, names, new, new, unstable, label + ", whole run")
    print("%s: %d runs, %d killed; files afterwards (%s):" % (label, kills, killed, ", ".join(names)))
    for state, count in sorted(outcomes.items()):
        print("  %-40s %d" % (" ".join(state), count))


def timed(cli, args, cwd):
    start = time.monotonic()
    run(cli, args, cwd)
    return time.monotonic() - start


def generate_test(cli, work, kills):
    ini = os.path.join(work, "velkar.ini")
    with open(ini, "wb") as f:
        f.write(description("GOODS.DB", FIELDS_NEW, ['"","ID",[ixPrimary,ixUnique]']))
    out = os.path.join(work, "out")
    os.mkdir(out)
    names = ["uGOODS.PAS", "uGOODS.TXT", "uGOODS.DFM"]
    base = ["--ini", ini, "generate", "GOODS.DB", "--out", out, "--force"]
    run(cli, base + ["--layout", "vertical", "--form", "edit"], work)
    old = snapshot(out, names)
    window = timed(cli, base + ["--layout", "grid"], work) * 1.2
    new = snapshot(out, names)
    kill_loop("generate", cli, base + ["--layout", "grid"], work, out, names, old, new, {}, kills, window)


def module_set_test(cli, work, kills):
    ini = os.path.join(work, "module.ini")
    with open(ini, "wb") as f:
        f.write(description("GOODS.DB", FIELDS_NEW, ['"","ID",[ixPrimary,ixUnique]']))
    out = os.path.join(work, "module")
    os.mkdir(out)
    form = ["uGOODS.PAS", "uGOODS.TXT", "uGOODS.DFM"]
    module = ["uDM.PAS", "uDM.TXT", "uDM.DFM"]
    args = ["--ini", ini, "generate", "GOODS.DB", "--out", out, "--module", "DM", "--force"]
    run(cli, ["--ini", ini, "generate", "GOODS.DB", "--out", out, "--force", "--layout", "grid"], work)
    old = snapshot(out, form)
    window = timed(cli, args, work) * 1.2
    new = snapshot(out, form + module)
    outcomes = {}
    for k in range(kills):
        restore(out, old, form + module)
        kill_during(cli, args, work, out, k % 2 == 1, window)
        where = "generate --module, kill %d" % (k + 1)
        check(out, form, old, new, {}, where)
        states = check(out, module, {}, new, {}, where)
        outcomes[states] = outcomes.get(states, 0) + 1
        if states == ("new", "new", "new") or states == ("absent", "absent", "absent"):
            continue
        if states[0] != "absent":
            sys.exit("%s: the data module's unit is there without the rest of its set: %s" % (where, states))
        # Its form files without the unit: the next run asks before it replaces
        # them (the form's own files, asked about first, are put aside)...
        restore(out, {}, form)
        asked = subprocess.run([cli] + args[:-1], cwd=work, capture_output=True)
        question = "Overwrite file <%s>? No" % os.path.join(out, "uDM.TXT" if states[1] != "absent" else "uDM.DFM")
        if asked.returncode != 1 or not asked.stderr.decode().startswith(question):
            sys.exit("%s: the next run did not ask about the module's files: %s" % (where, asked.stderr))
        # ...and with --force makes the set whole.
        run(cli, args, work)
        check(out, module, new, new, {}, where + ", next run")
    print("generate --module: %d kills; the module's files afterwards (%s):" % (kills, ", ".join(module)))
    for state, count in sorted(outcomes.items()):
        print("  %-40s %d" % (" ".join(state), count))


def form_file_tests(cli, work, kills):
    """convert, totext and preview: each replaces one output file made from
    one input; the old output comes from another form."""
    folder = os.path.join(work, "forms")
    os.mkdir(folder)
    ini = os.path.join(work, "forms.ini")
    with open(ini, "wb") as f:
        f.write(description("GOODS.DB", FIELDS_NEW, ['"","ID",[ixPrimary,ixUnique]']))
    base = ["--ini", ini, "generate", "GOODS.DB", "--out", folder, "--force"]
    run(cli, base + ["--layout", "vertical", "--form", "edit"], work)
    for ext in (".TXT", ".DFM", ".PAS"):
        os.replace(os.path.join(folder, "uGOODS" + ext), os.path.join(folder, "OLD" + ext))
    run(cli, base + ["--layout", "grid"], work)
    operations = [("convert", ["convert", "%s.TXT", "OUT.DFM"]),
                  ("totext", ["totext", "%s.DFM", "OUT.TXT"]),
                  ("preview", ["preview", "%s.DFM", "-o", "OUT.png"])]
    for label, pattern in operations:
        names = [pattern[-1]]
        old_args = [a % "OLD" if "%s" in a else a for a in pattern]
        new_args = [a % "uGOODS" if "%s" in a else a for a in pattern]
        run(cli, old_args, folder)
        old = snapshot(folder, names)
        window = timed(cli, new_args, folder) * 1.2
        new = snapshot(folder, names)
        kill_loop(label, cli, new_args, folder, folder, names, old, new, {}, kills, window)


def create_test(cli, work, kills, table, companions):
    folder = os.path.join(work, table.replace(".", "_"))
    os.mkdir(folder)
    old_ini = os.path.join(work, "old-" + table + ".ini")
    new_ini = os.path.join(work, "new-" + table + ".ini")
    key = ['"","ID",[ixPrimary,ixUnique]'] if table.endswith(".DB") else []
    # Text tables have no memo fields; dBASE memos have no size.
    def fields(wanted):
        if table.endswith(".TXT"):
            return [f for f in wanted if "ftMemo" not in f]
        if table.endswith(".DBF"):
            return [f.replace("ftMemo,20", "ftMemo,0").replace("ftMemo,10", "ftMemo,0") for f in wanted]
        return wanted
    with open(old_ini, "wb") as f:
        f.write(description(table, fields(FIELDS_OLD), key))
    with open(new_ini, "wb") as f:
        f.write(description(table, fields(FIELDS_NEW), key))
    base = table.rsplit(".", 1)[0]
    names = [table] + [base + ext for ext in companions]
    args = ["--ini", new_ini, "create", table, "--directory", "--yes"]
    run(cli, ["--ini", old_ini, "create", table, "--directory", "--yes"], folder)
    old = snapshot(folder, names)
    # Two whole runs, over a second apart, show which bytes are time stamps.
    window = timed(cli, args, folder) * 1.2
    first = snapshot(folder, names)
    time.sleep(1.1)
    run(cli, args, folder)
    new = snapshot(folder, names)
    unstable = {n: unstable_bytes(first[n], new[n]) | paradox_pointer_bytes(n, new[n]) for n in new}
    kill_loop("create " + table, cli, args, folder, folder, names, old, new, unstable, kills, window)


# The trailer an interrupted in-place rewrite leaves at the end of a
# hard-linked file (platform/InPlaceJournal.h): magic, old length, text
# offset, text length, the text's CRC-32 and the trailer's own.
JOURNAL_MAGIC = b"\0velkar-journal\0"
JOURNAL_TRAILER = 48


def journaled_text(data):
    """The text a file's bytes stand for, as Velkar reads them."""
    if len(data) < JOURNAL_TRAILER:
        return data
    tail = data[-JOURNAL_TRAILER:]
    if not tail.startswith(JOURNAL_MAGIC) or struct.unpack_from("<I", tail, 44)[0] != zlib.crc32(tail[:44]):
        return data
    old_length, offset, length, crc = struct.unpack_from("<QQQI", tail, 16)
    text = data[offset:offset + length]
    return text if zlib.crc32(text) == crc else data[:old_length]


def traced_children(tracer):
    """The processes strace runs now (velkar-cli; strace forks short-lived
    ones of its own at start, so they are looked up at the moment of the kill)."""
    pids = []
    for children in glob.glob("/proc/%d/task/*/children" % tracer.pid):
        with open(children) as f:
            pids += [int(pid) for pid in f.read().split()]
    return pids


def listed(cli, ini):
    result = subprocess.run([cli, "--ini", ini, "list"], capture_output=True)
    return result.returncode, result.stdout


def linked_description_test(cli, work, kills):
    """describe into a description file of about a megabyte that has a second
    hard link in another folder, every write slowed by strace, killed inside
    the in-place copy: both links must read as the old text or the new one,
    also to `list`, which takes no write lock, and the next whole run must
    leave the new text exactly on both."""
    strace = shutil.which("strace")
    if strace is None:
        print("linked description file: strace not found, not tested")
        return
    folder = os.path.join(work, "linked")
    os.makedirs(os.path.join(folder, "team"))
    table_ini = os.path.join(work, "table.ini")
    with open(table_ini, "wb") as f:
        f.write(description("GOODS.DBF", [x.replace("ftMemo,10", "ftMemo,0") for x in FIELDS_NEW], []))
    run(cli, ["--ini", table_ini, "create", "GOODS.DBF", "--directory", "--yes"], folder)
    shared = os.path.join(folder, "team", "shared.ini")
    mine = os.path.join(folder, "velkar.ini")
    lines = ["[Tables]"] + ["Name%d=T%d.DBF" % (i + 1, i) for i in range(4000)]
    for i in range(4000):
        lines += ["", "[T%d.DBF]" % i, "Databasename=" + folder, 'Field0="ID%d",ftInteger,0,false' % i,
                  "Label0=Number of the row in table %d" % i]
    old = ("\r\n".join(lines) + "\r\n").encode("cp1251")
    args = ["--ini", mine, "describe", folder, "GOODS.DBF", "--yes"]

    def restore_linked():
        for name in (shared, mine):
            if os.path.exists(name):
                os.remove(name)
        with open(shared, "wb") as f:
            f.write(old)
        os.link(shared, mine)

    restore_linked()
    old_list = listed(cli, mine)
    run(cli, args, folder)
    new = open(mine, "rb").read()
    new_list = listed(cli, mine)
    run(cli, args, folder)
    described_again = open(mine, "rb").read()  # what a run gives on the new text
    slowed = [strace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=write,pwrite64",
              "-e", "inject=write,pwrite64:delay_exit=5000", cli] + args

    def start_slowed():
        """Starts the slowed run and returns once its temporary file is
        there: the in-place copy follows it. (The temporary file a killed
        run left is removed first, or the wait would end at once.)"""
        restore_linked()
        for name in temporary_files(folder):
            os.remove(os.path.join(folder, name))
        tracer = subprocess.Popen(slowed, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while tracer.poll() is None and not temporary_files(folder) and time.monotonic() < deadline:
            pass
        return tracer

    tracer = start_slowed()
    start = time.monotonic()
    tracer.wait()
    window = time.monotonic() - start  # from the temporary file to the end
    outcomes = {}
    for k in range(kills):
        tracer = start_slowed()
        time.sleep(random.uniform(0, window))
        for child in traced_children(tracer):
            try:
                os.kill(child, signal.SIGKILL)
            except ProcessLookupError:
                pass
        tracer.wait()
        where = "linked description file, kill %d" % (k + 1)
        states = []
        for name in (shared, mine):
            data = open(name, "rb").read()
            text = journaled_text(data)
            if text not in (old, new):
                sys.exit("%s: %s is neither the old nor the new text" % (where, name))
            if listed(cli, name) not in (old_list, new_list):
                sys.exit("%s: list through %s shows neither the old nor the new tables" % (where, name))
            states.append(("old" if text == old else "new") + (" (journal)" if data != text else ""))
        outcomes[tuple(states)] = outcomes.get(tuple(states), 0) + 1
        if os.stat(mine).st_nlink != 2:
            sys.exit("%s: the hard link was broken" % where)
    # A whole run after the last kill finishes what it left and writes its
    # text, exactly, on both links.
    last = journaled_text(open(mine, "rb").read())
    run(cli, args, folder)
    for name in (shared, mine):
        if open(name, "rb").read() != (new if last == old else described_again):
            sys.exit("linked description file, whole run: %s is not the text it should be" % name)
    left = temporary_files(folder)
    if left:
        sys.exit("linked description file: temporary files left after a whole run: %s" % left)
    print("linked description file: %d runs, killed inside slowed writes; both links afterwards:" % kills)
    for state, count in sorted(outcomes.items()):
        print("  %-40s %d" % (" / ".join(state), count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=40)
    parser.add_argument("--cli", default=os.path.join(os.environ.get("VELKAR_BUILD_DIR", TOP + "/build"),
                                                      "bin", "velkar-cli"))
    options = parser.parse_args()
    cli = os.path.abspath(options.cli)
    if not os.path.exists(cli):
        sys.exit("no velkar-cli at %s: build it first" % cli)
    work = tempfile.mkdtemp(prefix="velkar-kill-")
    try:
        linked_description_test(cli, work, options.kills)
        generate_test(cli, work, options.kills)
        module_set_test(cli, work, options.kills)
        form_file_tests(cli, work, options.kills)
        create_test(cli, work, options.kills, "GOODS.DB", [".PX", ".MB"])
        create_test(cli, work, options.kills, "GOODS.DBF", [".DBT"])
        create_test(cli, work, options.kills, "GOODS.TXT", [".SCH"])
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
