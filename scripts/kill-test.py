#!/usr/bin/python3
"""Kills velkar-cli at random moments while it generates a form, generates a
form with its data module, converts a form file either way, draws a form's
picture and replaces a table, and checks that every file it writes is
afterwards the old file or the new one, never a torn one. A data module's
three files are one set: afterwards they are whole or absent, or only its
form files are there without its unit, which the next run asks about (and
with --force completes); a unit without its binary form file never is.

Usage: scripts/kill-test.py [--kills N] [--cli PATH]
(N kills for each operation, 40 by default; PATH defaults to build/bin/velkar-cli).
Half of the kills fall anywhere in a run, half shortly after its first
temporary file appears, when the files are being written. The run that follows
a kill must remove the temporary files the killed one left behind.
Exits 1 and names the file when one is neither old nor new.
"""
import argparse
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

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
