# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Debian's Chromium, headless, driven by chromedriver: one fresh profile per browser, deleted
when the browser is closed, and the few DevTools commands the web tests use."""

import base64
import io
import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# --disable-dev-shm-usage: containers and chroots often give no writable /dev/shm, where Chromium
# would otherwise keep its shared memory and exit at start.
FLAGS = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--hide-scrollbars",
         "--force-color-profile=srgb", "--font-render-hinting=none", "--disable-dev-shm-usage"]


class Browser:
    def __init__(self, extra_flags=(), width=900, height=600, page_load="normal"):
        self.profile = tempfile.mkdtemp(prefix="druv-web-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in FLAGS + list(extra_flags):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={width},{height}")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        # "none": commands do not wait for a page to finish loading, for a page held back.
        options.page_load_strategy = page_load
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def viewport(self, width, height, ratio=1.0, mobile=False):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=mobile)

    # The bounds of the waits only guard against a hang; a busy machine may need them all.
    def open(self, url, state="ready", timeout=60):
        self.driver.get(url)
        return self.wait_state(state, timeout)

    def wait_for(self, condition, timeout=60):
        """Waits until a JavaScript expression holds on the page."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.js(f"return Boolean({condition})"):
                return
            time.sleep(0.05)
        raise AssertionError(f"the page never came to {condition}")

    def wait_state(self, state, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            now = self.js("return document.documentElement.dataset.state || ''")
            if now == state:
                return now
            time.sleep(0.05)
        raise AssertionError(f"the page never reached state {state!r}, last {now!r}")

    def screenshot(self):
        """The viewport as the compositor draws it, in device pixels, as a PIL image."""
        from PIL import Image
        shot = self.cdp("Page.captureScreenshot", format="png", fromSurface=True)
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def frame(self):
        """Waits for a frame to be drawn after whatever the test just did."""
        self.js("return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")


class Firefox:
    """Debian's Firefox ESR, headless, spoken to over WebDriver BiDi (it has no driver of its
    own in Debian): a fresh profile, deleted when the browser is closed."""

    def __init__(self):
        import asyncio
        import socket
        import subprocess
        import websockets
        self.loop = asyncio.new_event_loop()
        self.profile = tempfile.mkdtemp(prefix="druv-web-firefox-")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             f"--remote-debugging-port={port}", "about:blank"],
            env=dict(os.environ, HOME=self.profile, MOZ_HEADLESS="1"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.serial = 0
        try:
            end = time.monotonic() + 60
            while True:
                try:
                    self.socket = self.loop.run_until_complete(self.connect(websockets, port))
                    break
                except OSError:
                    if time.monotonic() > end or self.process.poll() is not None:
                        raise
                    time.sleep(0.1)
            self.command("session.new", capabilities={})
            self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]
        except BaseException:
            self.close()
            raise

    @staticmethod
    async def connect(websockets, port):
        return await websockets.connect(f"ws://127.0.0.1:{port}/session", max_size=None)

    def command(self, method, **params):
        import json

        async def exchange():
            self.serial += 1
            await self.socket.send(json.dumps({"id": self.serial, "method": method,
                                               "params": params}))
            while True:
                message = json.loads(await self.socket.recv())
                if message.get("id") == self.serial:
                    return message
        message = self.loop.run_until_complete(exchange())
        if message.get("type") != "success":
            raise RuntimeError(f"{method}: {message}")
        return message["result"]

    def js(self, expression):
        result = self.command("script.evaluate", expression=expression,
                              target={"context": self.context}, awaitPromise=True)["result"]
        return result.get("value")

    def open(self, url, state="ready", timeout=30):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")
        end = time.monotonic() + timeout
        while self.js("document.documentElement.dataset.state || ''") != state:
            if time.monotonic() > end:
                raise AssertionError(f"the page never reached state {state!r}")
            time.sleep(0.05)

    def keys(self, *keys, shift=False):
        actions = [{"type": "keyDown", "value": "\uE008"}] if shift else []
        for key in keys:
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        if shift:
            actions.append({"type": "keyUp", "value": "\uE008"})
        self.command("input.performActions", context=self.context,
                     actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def close(self):
        try:
            if hasattr(self, "socket"):
                self.loop.run_until_complete(self.socket.close())
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except Exception:
                self.process.kill()
            self.loop.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
