"""The game's page served on 127.0.0.1 and driven in Debian's headless Chromium.

Shared by the browser test and the benchmark page's runner. Input goes in as the
browser's own mouse, touch and key events (through the DevTools protocol), so the
page's event handling is what is tested.
"""
import functools
import http.server
import os
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

FRAME = (480, 800)  # the phone's frame; the viewport is made the same, so a CSS pixel is a frame pixel


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """An HTTP server of `folder` on a free port of 127.0.0.1, in a thread; (server, base URL)."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


class Page:
    """One browser (a fresh profile) showing the page."""

    def __init__(self, before_load=None):
        options = Options()
        options.binary_location = '/usr/bin/chromium'
        for argument in ['--headless=new', '--hide-scrollbars', '--mute-audio',
                         # WebGL drawn by the CPU: there is no graphics card here.
                         '--enable-unsafe-swiftshader', '--use-angle=swiftshader']:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': FRAME[0], 'height': FRAME[1], 'deviceScaleFactor': 1, 'mobile': False})
        if before_load:
            self.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': before_load})

    def close(self):
        self.driver.quit()

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)

    def log(self):
        return self.js('return window.glimmoraLog || []')

    def events(self):
        return self.js('return window.glimmoraEvents || []')

    def wait_for_log(self, text, timeout=60, after=0):
        """Waits for a log line containing `text` among the lines from index `after`; its time (ms since load)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            lines = self.log()
            for i in range(after, len(lines)):
                if text in lines[i]:
                    return self.js('return window.glimmoraLogAt[arguments[0]]', i)
            if 'abort' in self.events():
                break
            time.sleep(0.05)
        tail = '\n'.join(self.log()[-15:])
        raise AssertionError('no log line "%s" within %d s; the last lines:\n%s' % (text, timeout, tail))

    def wait_for(self, script, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError('still false after %d s: %s' % (timeout, script))

    def shot(self, path):
        self.driver.save_screenshot(path)
        return path

    def mouse(self, kind, x, y):
        self.cdp('Input.dispatchMouseEvent', {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})

    def click(self, x, y):
        """A mouse click at frame pixel (x, y), as a hand makes it: move, press, release."""
        self.cdp('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': x, 'y': y})
        time.sleep(0.05)
        self.mouse('mousePressed', x, y)
        time.sleep(0.1)
        self.mouse('mouseReleased', x, y)

    def drag_finger(self, start, end, steps=6):
        """One finger put down at `start`, slid to `end` and lifted: a phone's swipe."""
        def touch(kind, point):
            points = [] if kind == 'touchEnd' else [{'x': point[0], 'y': point[1], 'id': 0}]
            self.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})
        touch('touchStart', start)
        time.sleep(0.05)
        for step in range(1, steps + 1):
            point = (start[0] + (end[0] - start[0]) * step / steps, start[1] + (end[1] - start[1]) * step / steps)
            touch('touchMove', point)
            time.sleep(0.02)
        touch('touchEnd', end)

    def key(self, name, code):
        for kind in ['keyDown', 'keyUp']:
            self.cdp('Input.dispatchKeyEvent', {'type': kind, 'key': name, 'code': name,
                                                'windowsVirtualKeyCode': code, 'nativeVirtualKeyCode': code})
            time.sleep(0.05)
