#!/usr/bin/python3
"""The game's page in headless Chromium: title, map, grid, level 1-1 and its lesson's
swap, the back key, the page hidden and shown, and the progress after a reload; then
a browser that refuses the page storage, and one without WebAssembly.

usage: page_test.py BUILD_WEB   (the folder `make web` wrote)
Each step's screenshot goes to BUILD_WEB/test-shots/ and must differ from the one
before it where that step changes the screen.
"""
import base64
import os
import shutil
import sqlite3
import sys
import tempfile
import time
import traceback

from PIL import Image, ImageChops, ImageStat

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page as pagelib  # noqa: E402

# Frame pixels (y down) of what the test touches, read off the 480x800 screens.
PLAY = (240, 462)
MUSIC = (180, 607)
MUSIC_BOX = (152, 579, 208, 635)
HOUSE_1 = (118, 592)     # the map opens on its bottom end
LEVEL_1 = (74, 217)      # the grid's top left icon
CENTRE = (240, 400)      # a tap here closes the goal dialog
BOARD_BOX = (10, 245, 470, 555)
LESSON_TEXT_BOX = (80, 575, 400, 655)
# 1-1's lesson: the star under the purple candy dragged up one cell makes three stars in a row.
LESSON_FROM = (240, 425)
LESSON_TO = (240, 365)
LANDSCAPE_BOX = (0, 700, 480, 800)  # under every dialog, dimmed by the lesson's dark layer
STORE_KEY = 'glimmora2/settings.db'


def changed(before, after, box=None):
    """The share of pixels (of `box`, else all) that differ by more than a little."""
    a, b = Image.open(before).convert('RGB'), Image.open(after).convert('RGB')
    if box:
        a, b = a.crop(box), b.crop(box)
    difference = ImageChops.difference(a, b).convert('L').point(lambda v: 255 if v > 24 else 0)
    return sum(1 for v in difference.getdata() if v) / float(a.width * a.height)


def brightness(path, box):
    return ImageStat.Stat(Image.open(path).convert('L').crop(box)).mean[0]


def stored_values(page):
    """The store's values as the browser keeps them: its key decoded and read as the SQLite file it must be."""
    text = page.js('return localStorage.getItem(arguments[0])', STORE_KEY)
    if text is None:
        return {'error': 'no key %s' % STORE_KEY}
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'settings.db')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(text))
        db = sqlite3.connect(path)
        try:
            if db.execute('PRAGMA integrity_check').fetchone()[0] != 'ok':
                return {'error': 'not a whole store'}
            return dict(db.execute('SELECT key, value FROM settings'))
        finally:
            db.close()


def colours(path):
    return len(Image.open(path).convert('RGB').getcolors(1 << 24) or [])


class Run:
    def __init__(self, folder):
        self.folder = folder
        self.shots = os.path.join(folder, 'test-shots')
        shutil.rmtree(self.shots, ignore_errors=True)  # only this run's pictures
        os.makedirs(self.shots)
        self.passed = self.failed = 0
        self.number = 0

    def shot(self, page, name):
        self.number += 1
        return page.shot(os.path.join(self.shots, '%02d-%s.png' % (self.number, name)))

    def check(self, what, condition, detail=''):
        print('%s: %s%s' % ('ok' if condition else 'FAILED', what, (' (%s)' % detail) if detail else ''))
        if condition:
            self.passed += 1
        else:
            self.failed += 1
        return condition

    def differs(self, what, before, after, box=None, least=0.05):
        share = changed(before, after, box)
        return self.check(what, share >= least, '%.1f%% of pixels changed' % (100 * share))


def play_through(run, url):
    page = pagelib.Page()
    try:
        page.open(url)
        title_at = page.wait_for_log('Flag::Y_button')  # the title is on
        print('load to title: %.2f s' % (title_at / 1000.0))
        time.sleep(1.5)  # the buttons' pop-in
        title = run.shot(page, 'title')
        run.check('the title is drawn', colours(title) > 200, '%d colours' % colours(title))
        run.check('no storage notice on a first visit', page.js('return document.getElementById("notice").textContent') == '')

        sound = 'return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state'
        run.check('the sound waits for the first touch, as browsers require', page.js(sound) == 'suspended', page.js(sound))
        mark = len(page.log())
        page.click(*MUSIC)
        page.wait_for_log('Music Off', after=mark)
        time.sleep(0.6)
        music_off = run.shot(page, 'title-music-off')
        run.differs('the music switch shows off', title, music_off, MUSIC_BOX, 0.10)
        run.check('and plays from that touch on', page.js(sound) == 'running', page.js(sound))
        kept = stored_values(page)
        run.check('the browser keeps the store whole, with the switch in it', kept.get('datamusic') == 0, kept)

        page.click(*PLAY)
        page.wait_for_log('name_button_play')
        time.sleep(1)
        chapter_map = run.shot(page, 'map')
        run.differs('the map follows the title', music_off, chapter_map, least=0.3)

        page.click(*HOUSE_1)
        page.wait_for_log('You click the chp : 1')
        time.sleep(1)
        grid = run.shot(page, 'grid')
        run.differs('the level grid follows the map', chapter_map, grid, least=0.3)

        page.click(*LEVEL_1)
        page.wait_for_log('Flag::num_target_score')  # 1-1 is set up, after the loading scene
        time.sleep(1)                                # its goal dialog slides in
        level = run.shot(page, 'level-goal')
        run.differs('level 1-1 with its goal follows the grid', grid, level, least=0.3)

        mark = len(page.log())
        page.click(*CENTRE)
        page.wait_for_log('dialog guide visible', after=mark)
        time.sleep(0.8)
        lesson = run.shot(page, 'lesson')
        run.differs('the lesson replaces the goal dialog', level, lesson, least=0.05)
        dim, lit = brightness(lesson, LANDSCAPE_BOX), brightness(level, LANDSCAPE_BOX)
        run.check('the lesson darkens the screen', dim < 0.8 * lit, 'brightness %.0f under it, %.0f before' % (dim, lit))

        page.drag_finger(LESSON_FROM, LESSON_TO)
        time.sleep(2.5)  # the swap, the crush and the refill
        swapped = run.shot(page, 'lesson-swapped')
        run.differs('the swap changed the board', lesson, swapped, BOARD_BOX, 0.05)
        run.differs('the lesson\'s words are gone', lesson, swapped, LESSON_TEXT_BOX, 0.3)
        run.check('the game is still running', 'abort' not in page.events())

        mark = len(page.log())
        page.key('Escape', 27)
        time.sleep(1.2)
        paused = run.shot(page, 'back-key')
        run.differs('Escape, the back key, opens the pause dialog', swapped, paused, least=0.2)

        hide_and_show(run, page)
        fill_other_windows(run, page)
        run.check('no sound failed to play', not [line for line in page.log() if line.startswith('audio:')])
        reload_keeps_progress(run, page, title, music_off)
    finally:
        page.close()


def hide_and_show(run, page):
    """Another tab in front hides the page: the game goes to the background, and comes back."""
    before = len(page.events())
    original = page.driver.current_window_handle
    page.driver.switch_to.new_window('tab')
    try:
        page.wait_for('return true', 1)
        hidden = page.js('return true')  # the new tab answers; the game's tab is behind it
    finally:
        page.driver.close()
        page.driver.switch_to.window(original)
    page.cdp('Page.bringToFront')
    page.wait_for('return window.glimmoraEvents.length >= arguments[0] + 2'.replace('arguments[0]', str(before)), 10)
    news = page.events()[before:]
    run.check('a hidden page sends the game to the background and back', hidden and news[:2] == ['background', 'foreground'],
              'events %s' % news)


def fill_other_windows(run, page):
    """In a wide window of a sharper screen the canvas keeps the phone's shape, as tall as the window, with the screen's pixels."""
    page.cdp('Emulation.setDeviceMetricsOverride', {'width': 1000, 'height': 700, 'deviceScaleFactor': 2, 'mobile': False})
    time.sleep(1)
    box = page.js('const c = document.getElementById("canvas"), r = c.getBoundingClientRect();'
                  'return [r.left, r.top, r.width, r.height, c.width, c.height]')
    run.shot(page, 'wide-window')
    run.check('a wide window shows the canvas centred, 3:5, filling its height',
              box[1] == 0 and box[3] == 700 and box[2] == 420 and abs(box[0] - 290) <= 1, box)
    run.check('with twice the pixels on a screen of pixel ratio 2', box[4] == 840 and box[5] == 1400, box)
    page.cdp('Emulation.setDeviceMetricsOverride',
             {'width': pagelib.FRAME[0], 'height': pagelib.FRAME[1], 'deviceScaleFactor': 1, 'mobile': False})
    time.sleep(0.5)


def reload_keeps_progress(run, page, title, music_off):
    kept_before = stored_values(page)
    page.driver.refresh()
    page.wait_for_log('Flag::Y_button')
    run.check('the reload read the store back as it was kept', stored_values(page) == kept_before, 'kept %s' % kept_before)
    run.check('the store came back from the browser', any('browser store: progress restored' in line for line in page.log()))
    time.sleep(1.5)
    again = run.shot(page, 'title-after-reload')
    run.check('after the reload the music switch still shows off', changed(music_off, again, MUSIC_BOX) < 0.05,
              '%.1f%% of its pixels differ from before the reload' % (100 * changed(music_off, again, MUSIC_BOX)))
    run.differs('and not as a first visit shows it', title, again, MUSIC_BOX, 0.10)


def later_levels(run, url):
    """The last level of each chapter, opened by name (on a scratch copy of the progress): the blockers' art and files load."""
    page = pagelib.Page()
    try:
        for chapter in range(1, 9):
            page.open(url + '?args=--scene%%20level%%20--chapter%%20%d%%20--level%%2048%%20--seed%%201' % chapter)
            page.wait_for_log('Flag::num_target_score')
            time.sleep(1)
            page.click(*CENTRE)  # the goal dialog goes
            time.sleep(1.5)
            shot = run.shot(page, 'level-%d-48' % chapter)
            faults = [line for line in page.log() if line.startswith(('audio:', 'sdl:'))]
            run.check('level %d-48 opens in the page' % chapter, colours(shot) > 200 and not faults and
                      'abort' not in page.events(), '; '.join(faults))
    finally:
        page.close()


REFUSE_STORAGE = """
Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
"""
NO_WEBASSEMBLY = "delete window.WebAssembly;"


def storage_refused(run, url):
    """A browser whose storage refuses the page: the game plays on and the page says progress is not kept."""
    page = pagelib.Page(before_load=REFUSE_STORAGE)
    try:
        page.open(url)
        page.wait_for_log('Flag::Y_button')
        time.sleep(1.5)
        page.click(*MUSIC)  # a change of a switch is a booking
        notice = page.wait_for('return document.getElementById("notice").textContent', 10)
        run.check('a refused quota is told on the page', 'refused to store your progress' in notice, notice)
        page.click(*PLAY)
        page.wait_for_log('name_button_play')
        time.sleep(1)
        shot = run.shot(page, 'storage-refused-map')
        run.check('and the game goes on', 'abort' not in page.events() and colours(shot) > 200)
    finally:
        page.close()


def without_webassembly(run, url):
    page = pagelib.Page(before_load=NO_WEBASSEMBLY)
    try:
        page.open(url)
        message = page.wait_for('return document.getElementById("message").textContent', 10)
        run.shot(page, 'no-webassembly')
        run.check('a browser without WebAssembly gets a message, not a blank canvas', 'needs WebAssembly' in message,
                  message)
    finally:
        page.close()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    run = Run(folder)
    server, url = pagelib.serve(folder)
    try:
        for step in (play_through, later_levels, storage_refused, without_webassembly):
            try:
                step(run, url + 'index.html')
            except Exception:
                traceback.print_exc()
                run.failed += 1
    finally:
        server.shutdown()
    print('%d passed, %d failed' % (run.passed, run.failed))
    return 1 if run.failed else 0


if __name__ == '__main__':
    sys.exit(main())
