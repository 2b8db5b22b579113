// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's script. The game's core, compiled to WebAssembly, is inlined below as
// base64 at build time: from file:// a browser refuses to fetch a .wasm file or to load a module
// script, but it runs a classic script from the same folder. Where no WebAssembly may run (a
// server's Content-Security-Policy without 'wasm-unsafe-eval', a browser without its compilers),
// the same core as JavaScript, druv-core.js, is loaded instead.
(function () {
    'use strict';

    // Before anything else can fail: the page's line that says this script never ran stays
    // hidden once it is marked.
    document.documentElement.classList.add('scripted');

    // A home screen takes the game from its manifest. From disk a browser refuses to read one
    // and says so in the console, so the page names it only where it is served.
    if (location.protocol === 'http:' || location.protocol === 'https:') {
        var manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'druv.webmanifest';
        document.head.appendChild(manifest);
    }

    // A browser that cannot take the ratio of two lengths in a style sheet (Firefox ESR 140 is
    // one) drops the sheet's fit, and would show the stage unscaled in a corner: it is handed the
    // one number the sheet could not work out, for the screen's size and turn of the moment.
    if (!CSS.supports('width', 'calc(1px * tan(atan2(100dvw, 1px)))')) {
        var view = document.getElementById('view');
        var fitScale = function () {
            var style = getComputedStyle(document.documentElement);
            var across = parseFloat(style.getPropertyValue('--fit-across'));
            var down = parseFloat(style.getPropertyValue('--fit-down'));
            document.documentElement.style.setProperty(
                '--scale', String(Math.min(view.clientWidth / across, view.clientHeight / down)));
        };
        fitScale();
        window.addEventListener('resize', fitScale);
    }

    var coreBase64 = '@DRUV_CORE_BASE64@';

    var core = null;
    var stage = document.getElementById('stage');
    var dialog = document.getElementById('about');
    // The board stands in the page as built from the core's own tables, its controls in tab
    // order: board buttons by board index, and every control that can take the focus.
    var tabOrder = Array.prototype.slice.call(stage.querySelectorAll('button'));
    var buttons = [];
    tabOrder.forEach(function (button) {
        if (button.dataset.index !== undefined)
            buttons[Number(button.dataset.index)] = button;
    });
    var aboutButton = document.getElementById('about-button');

    // One line on the page for the player, the cause in the console for whoever looks after
    // the machine: `what` is 'load' or 'start'.
    function fail(what, cause) {
        console.error('D.R.U.V.: the core failed to ' + what + ':', cause);
        stage.hidden = true;
        document.getElementById('failure-' + what).hidden = false;
        document.documentElement.dataset.state = 'failed';
    }

    // The next control after `from` in tab order that is still on the board, wrapping round as
    // the desktop window does.
    function neighbour(from, step) {
        var at = tabOrder.indexOf(from);
        var n = tabOrder.length;
        if (at < 0)
            return step > 0 ? tabOrder.filter(isShown)[0] : tabOrder.filter(isShown).pop();
        for (var k = 1; k < n; ++k) {
            var candidate = tabOrder[(at + step * k + n * k) % n];
            if (isShown(candidate))
                return candidate;
        }
        return null;
    }

    function isShown(element) {
        return !element.hidden;
    }

    // A hidden button can take no focus; the focus moves on to the next control, as on the
    // desktop.
    function hide(button) {
        if (document.activeElement === button) {
            var next = neighbour(button, 1);
            if (next)
                next.focus();
        }
        button.hidden = true;
    }

    function press(control) {
        if (control.hidden || dialog.open)
            return;
        if (control === aboutButton) {
            openAbout();
            return;
        }
        var gone = core.druv_click(Number(control.dataset.index));
        for (var k = 0; k < gone; ++k)
            hide(buttons[core.druv_hidden(k)]);
    }

    var returnFocus = null;

    function openAbout() {
        forgetFingers();
        returnFocus = document.activeElement;
        dialog.showModal();
    }

    // The close event comes a task after the box has closed: a focus given meanwhile, by the
    // player or anything else, is newer than the one kept here and stands.
    dialog.addEventListener('close', function () {
        var lost = document.activeElement === null || document.activeElement === document.body ||
                   dialog.contains(document.activeElement);
        if (lost && returnFocus && returnFocus.isConnected && !returnFocus.hidden)
            returnFocus.focus();
        returnFocus = null;
    });
    document.getElementById('about-ok').addEventListener('click', function () {
        dialog.close();
    });

    // Touch and pen, as on the desktop: the first finger down is the one that counts; lifted on
    // the button it came down on, that button is pressed once; slid off first, nothing happens.
    // Every finger that comes down while one is on the glass is ignored until all are lifted.
    var fingersDown = new Set();
    var actingFinger = null;
    var target = null;

    function isOver(control, event) {
        if (control.hidden)
            return false;
        var r = control.getBoundingClientRect();
        return event.clientX >= r.left && event.clientX < r.right &&
               event.clientY >= r.top && event.clientY < r.bottom;
    }

    function controlAt(event) {
        var hit = document.elementFromPoint(event.clientX, event.clientY);
        var control = hit && hit.closest('button');
        return control && stage.contains(control) && !control.hidden ? control : null;
    }

    function forgetFingers() {
        fingersDown.clear();
        actingFinger = null;
        if (target)
            target.classList.remove('down');
        target = null;
    }

    function byFinger(event) {
        return event.pointerType === 'touch' || event.pointerType === 'pen';
    }

    stage.addEventListener('pointerdown', function (event) {
        if (!byFinger(event))
            return;
        var first = fingersDown.size === 0;
        fingersDown.add(event.pointerId);
        if (!first)
            return;
        actingFinger = event.pointerId;
        target = controlAt(event);
        if (target) {
            target.focus({preventScroll: true});
            target.classList.add('down');
        }
    });

    stage.addEventListener('pointermove', function (event) {
        if (event.pointerId !== actingFinger || !target)
            return;
        target.classList.toggle('down', isOver(target, event));
    });

    stage.addEventListener('pointerup', function (event) {
        if (!byFinger(event))
            return;
        fingersDown.delete(event.pointerId);
        if (event.pointerId !== actingFinger)
            return;
        var tapped = target && isOver(target, event) ? target : null;
        actingFinger = null;
        if (target)
            target.classList.remove('down');
        target = null;
        if (tapped)
            press(tapped);
    });

    stage.addEventListener('pointercancel', function (event) {
        if (byFinger(event))
            forgetFingers();
    });

    // The browser would follow each tap with a click of its own, and with made-up mouse events;
    // the taps are pressed above, so those must not arrive. The touches themselves stay the
    // browser's, so that two fingers zoom the page; one finger on a page not zoomed has nothing
    // to scroll, and slides over the buttons as on the desktop instead of being taken for a pan.
    stage.addEventListener('touchend', function (event) {
        event.preventDefault();
    }, {passive: false});
    stage.addEventListener('touchmove', function (event) {
        if (event.touches.length === 1 && pinchScale() <= 1)
            event.preventDefault();
    }, {passive: false});
    stage.addEventListener('contextmenu', function (event) {
        if (fingersDown.size > 0)
            event.preventDefault();
    });

    function pinchScale() {
        return window.visualViewport ? window.visualViewport.scale : 1;
    }

    // The keyboard's focus ring shows after keys, not after a finger moved the focus: the
    // browser cannot tell a tap's focus, given by script, from one given by a key.
    function inputBy(event) {
        var finger = event.type === 'pointerdown' ? byFinger(event) : false;
        document.documentElement.classList.toggle('by-finger', finger);
        document.documentElement.classList.toggle('by-key', !finger);
    }
    document.addEventListener('pointerdown', inputBy, true);
    document.addEventListener('keydown', inputBy, true);

    stage.addEventListener('click', function (event) {
        var control = event.target.closest('button');
        if (!control || !stage.contains(control) || byFinger(event))
            return;
        press(control);
    });

    // A press on the picture, the label or the page around the stage takes the focus from no
    // button, as on the desktop, where nothing but a button ever has it.
    document.addEventListener('mousedown', function (event) {
        if (!event.target.closest('button, dialog'))
            event.preventDefault();
    });

    // One stroke of Space, Return or Enter is one press, however long the key is held, as on the
    // desktop: the browser would press the focused button again with each repeat of Return, and
    // once a pair has gone the focus is on the next button.
    document.addEventListener('keydown', function (event) {
        if (event.repeat && (event.key === 'Enter' || event.key === ' '))
            event.preventDefault();
    }, true);

    // Tab walks the page's controls round and round, as in the desktop window, and the open
    // About box's controls while it is open: the focus never leaves for the browser's own.
    document.addEventListener('keydown', function (event) {
        if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        var step = event.shiftKey ? -1 : 1;
        if (dialog.open) {
            var inside = Array.prototype.slice.call(dialog.querySelectorAll('a[href], button'));
            var at = inside.indexOf(document.activeElement);
            inside[at < 0 ? 0 : (at + step + inside.length) % inside.length].focus();
            return;
        }
        var next = neighbour(document.activeElement, step);
        if (next)
            next.focus();
    });

    // The file a picture is drawn from, as the style sheet picked it for this screen.
    function shownPicture(element) {
        var found = /url\("?(.*?)"?\)/.exec(getComputedStyle(element).backgroundImage);
        return found ? found[1] : null;
    }

    function start(exports) {
        core = exports;
        core._initialize();
        if (core.druv_cell_count() + 1 !== tabOrder.length)
            throw new Error('the page holds ' + tabOrder.length + ' buttons, the core ' +
                            (core.druv_cell_count() + 1));
        // The page is whole once its pictures are decoded, the fonts are in use and the first
        // frame is out, with the focus the browser gave Ti at its first frame, or the one a
        // player took before.
        var decoded = [stage, stage.querySelector('.portrait')].map(function (element) {
            var picture = new Image();
            picture.src = shownPicture(element);
            return picture.decode().catch(function () {});
        });
        var framed = new Promise(function (resolve) {
            requestAnimationFrame(function () {
                setTimeout(resolve, 0);
            });
        });
        Promise.all([document.fonts.ready, framed].concat(decoded)).then(function () {
            document.documentElement.dataset.state = 'ready';
        });
    }

    function startWith(exports, kind) {
        document.documentElement.dataset.core = kind;
        try {
            start(exports);
        } catch (e) {
            fail('start', e);
        }
    }

    // Whether this page may compile WebAssembly at all: the smallest module there is.
    function webAssemblyRuns() {
        try {
            new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
            return true;
        } catch (e) {
            return false;
        }
    }

    function startJavaScriptCore() {
        var script = document.createElement('script');
        script.src = 'druv-core.js';
        script.onload = function () {
            if (typeof window.druvCore !== 'function') {
                fail('load', new Error('druv-core.js defines no core'));
                return;
            }
            var exports;
            try {
                exports = window.druvCore({abort: function () { throw new Error('abort'); }});
            } catch (e) {
                fail('load', e);
                return;
            }
            startWith(exports, 'javascript');
        };
        script.onerror = function () {
            fail('load', new Error('druv-core.js could not be read'));
        };
        document.head.appendChild(script);
    }

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.Module !== 'function') {
        startJavaScriptCore();
        return;
    }
    // The module is a few kilobytes: compiled at once, it is ready before a promise of it
    // would have been resolved.
    var instance;
    try {
        var binary = atob(coreBase64);
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
    } catch (e) {
        if (webAssemblyRuns())
            fail('load', e);
        else
            startJavaScriptCore();
        return;
    }
    startWith(instance.exports, 'webassembly');
})();
