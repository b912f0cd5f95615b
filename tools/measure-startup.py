#!/usr/bin/env python3
"""Measures how long the application takes to show its first frame and to have its audio
host running, as a new user would see it: a fresh home, an X server of its own, with a
JACK server (the dummy driver at 48 kHz) and without one.

    tools/measure-startup.py [--app PATH] [--runs N] [--jack with|without|both]

The application reports its start-up moments when its "quorvalen.startup" logging category
is enabled; each run starts it, waits for both moments and ends it. The figures are the
seconds since the process began, with the median and the range of the runs. The machine's
load is printed with them: the figures mean little without it.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MOMENT = re.compile(r"(first frame|audio host running|audio host stopped) ([0-9.]+) s")
RUN_TIMEOUT_SECONDS = 60


def default_app():
    for preset in ("release", "dev"):
        path = os.path.join(ROOT, "build", preset, "Quorvalen", "quorvalen")
        if os.access(path, os.X_OK):
            return path
    return None


def free_display():
    for number in range(50, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return number
    sys.exit("measure-startup: no free X display between :50 and :199")


def start_x_server():
    number = free_display()
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return server, f":{number}"
        time.sleep(0.05)
    server.kill()
    sys.exit("measure-startup: Xvfb did not start")


def start_jack_server(name):
    environment = dict(os.environ, JACK_DEFAULT_SERVER=name, JACK_NO_START_SERVER="1")
    server = subprocess.Popen(["jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r", "48000", "-p", "256"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    waited = subprocess.run(["jack_wait", "--server", name, "--wait", "--timeout", "10"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
    if waited.returncode != 0:
        server.kill()
        sys.exit("measure-startup: the JACK server did not start")
    return server


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def run_once(app, display, jack_name):
    home = tempfile.mkdtemp(prefix="quorvalen-startup-")
    environment = dict(os.environ)
    environment.update({
        "DISPLAY": display,
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
        "JACK_DEFAULT_SERVER": jack_name,
        "JACK_NO_START_SERVER": "1",
        "QT_LOGGING_RULES": "quorvalen.startup.info=true",
    })
    os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
    process = subprocess.Popen([app], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment,
                               text=True)
    moments = {}
    deadline = time.monotonic() + RUN_TIMEOUT_SECONDS
    try:
        while time.monotonic() < deadline and not ("first frame" in moments and len(moments) >= 2):
            line = process.stderr.readline()
            if not line:
                break
            found = MOMENT.search(line)
            if found:
                moments[found.group(1)] = float(found.group(2))
    finally:
        stop(process)
        shutil.rmtree(home, ignore_errors=True)
    return moments


def summary(values):
    if not values:
        return "none"
    return (f"median {statistics.median(values):.2f} s "
            f"(from {min(values):.2f} to {max(values):.2f} s, {len(values)} runs)")


def measure(app, display, runs, with_jack):
    jack_name = f"quorvalen-startup-{os.getpid()}"
    server = start_jack_server(jack_name) if with_jack else None
    if not with_jack:
        jack_name += "-none"  # a name no server answers to, whatever else runs on the machine
    first_frames, hosts, stopped = [], [], 0
    try:
        for run in range(runs):
            moments = run_once(app, display, jack_name)
            first = moments.get("first frame")
            host = moments.get("audio host running")
            stopped += "audio host stopped" in moments
            print(f"  run {run + 1}: first frame {first if first is not None else '-'} s, "
                  f"audio host running {host if host is not None else '-'} s", flush=True)
            if first is not None:
                first_frames.append(first)
            if host is not None:
                hosts.append(host)
    finally:
        if server:
            stop(server)
    print(f"  first frame:        {summary(first_frames)}")
    print(f"  audio host running: {summary(hosts)}")
    if stopped:
        print(f"  the audio host did not start in {stopped} runs")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default=default_app(), help="the quorvalen executable")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--jack", choices=("with", "without", "both"), default="both")
    arguments = parser.parse_args()
    if not arguments.app:
        sys.exit("measure-startup: no built application; give --app")
    x_server, display = start_x_server()
    try:
        print(f"{arguments.app}, load average {os.getloadavg()[0]:.1f}, {os.cpu_count()} processors")
        for with_jack in {"with": [True], "without": [False], "both": [False, True]}[arguments.jack]:
            print("with a JACK server (dummy driver, 48 kHz):" if with_jack else "without a JACK server:")
            measure(arguments.app, display, arguments.runs, with_jack)
    finally:
        stop(x_server)


if __name__ == "__main__":
    main()
