#!/usr/bin/python3
"""The page's figures: its download size, the time from load to the title in headless
Chromium, and the frame rate on level 1-1 while its pieces crush and fall (bench.html).
They are measured and printed, never passed or failed.

usage: page_bench.py BUILD_WEB [LOADS]
"""
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page as pagelib  # noqa: E402

DOWNLOADED = ['index.html', 'index.js', 'index.wasm', 'index.data']


def sizes(folder):
    rows = []
    for name in DOWNLOADED:
        data = open(os.path.join(folder, name), 'rb').read()
        packed = len(gzip.compress(data, 9))
        brotli = None
        if shutil.which('brotli'):
            brotli = len(subprocess.run(['brotli', '-c', '-q', '11'], input=data, capture_output=True, check=True).stdout)
        rows.append((name, len(data), packed, brotli))
    return rows


def load_to_title(url, loads):
    """Seconds from the start of loading to the title's first log line, each load in a fresh browser."""
    times = []
    for _ in range(loads):
        page = pagelib.Page()
        try:
            page.open(url + 'index.html')
            times.append(page.wait_for_log('Flag::Y_button') / 1000.0)
        finally:
            page.close()
    return times


def frame_rate(url, folder, seconds=6):
    """bench.html's figures while level 1-1 is played: the lesson's swap, then a swipe every 0.4 s."""
    page = pagelib.Page()
    page.cdp('Emulation.setDeviceMetricsOverride', {'width': 900, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})

    def wait_for_log(text):
        page.wait_for('return window.benchLog().some((line) => line.includes(%s))' % json.dumps(text), 60)

    try:
        page.open(url + 'bench.html')
        wait_for_log('Flag::num_target_score')
        time.sleep(1)
        page.click(240, 400)  # the game's frame is the page's top left 480 x 800
        wait_for_log('dialog guide visible')
        time.sleep(0.8)
        # The lesson's swap: its crush, the fall and the refill, timed from the finger down to the board at rest.
        page.js('benchStart()')
        page.drag_finger((240, 425), (240, 365))
        time.sleep(1.5)
        cascade = page.js('return benchStop()')
        # Then a swipe every 0.4 s over the two bottom rows; most bounce back, some match.
        page.js('benchStart()')
        began = time.time()
        ways = [(0, -50), (50, 0), (0, 50), (-50, 0)]
        turn = 0
        while time.time() - began < seconds:
            time.sleep(0.4)
            x, y = 38 + 50 * ((turn * 3) % 9), 475 + 50 * (turn % 2)
            dx, dy = ways[turn % 4]
            page.drag_finger((x, y), (x + dx, y + dy), steps=4)
            turn += 1
        swipes = page.js('return benchStop()')
        swipes['swipes'] = turn
        page.shot(os.path.join(folder, 'bench-end.png'))  # to see that the board was played
        return {'the lesson swap and its cascade': cascade, 'swipes over the board': swipes}
    finally:
        page.close()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    mb = 1024.0 * 1024.0
    print('download (MiB): file, as built, gzip -9, brotli -q 11')
    total = [0, 0, 0]
    for name, raw, packed, brotli in sizes(folder):
        print('  %-11s %7.2f %7.2f %7s' % (name, raw / mb, packed / mb, '%.2f' % (brotli / mb) if brotli else '-'))
        total = [total[0] + raw, total[1] + packed, total[2] + (brotli or 0)]
    print('  %-11s %7.2f %7.2f %7.2f' % ('all', total[0] / mb, total[1] / mb, total[2] / mb))
    server, url = pagelib.serve(folder)
    try:
        times = load_to_title(url, loads)
        print('load to title (s), %d fresh loads: median %.2f, min %.2f, max %.2f' %
              (loads, statistics.median(times), min(times), max(times)))
        result = frame_rate(url, folder)
        print('level 1-1 while crushes and falls run (bench.html):')
        print(json.dumps(result, indent=2))
    finally:
        server.shutdown()
    return 0


if __name__ == '__main__':
    sys.exit(main())
