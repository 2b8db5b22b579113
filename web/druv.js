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

    var coreBase64 = '@DRUV_CORE_BASE64@';
    // Each picture's size in stage pixels and its files by density, densest last.
    var pictures = JSON.parse('@DRUV_PICTURES@');

    // What the numbers of the core's interface mean (web/core/interface.tsv), filled in at
    // build time like the core itself.
    var Interface = JSON.parse('@DRUV_CORE_INTERFACE@');
    var Text = Interface.Text;
    var Side = Interface.Side;
    var Colour = Interface.Colour;
    var Font = Interface.Font;
    var Length = Interface.Length;
    // The places after the cells, numbered on from the number of cells once the core is here.
    var Place = {};

    var core = null;
    var stage = document.getElementById('stage');
    var dialog = document.getElementById('about');
    var cells = 0;
    var width = 0;
    var height = 0;
    // Board buttons by board index, and every control that can take the focus in tab order.
    var buttons = [];
    var tabOrder = [];
    var aboutButton = null;
    var portraitButton = null;
    // Device pixels to a stage pixel, and the laboratory's file drawn for it.
    var density = 1;
    var shownFile = null;

    // One line on the page for the player, the cause in the console for whoever looks after
    // the machine: `what` is 'load' or 'start'.
    function fail(what, cause) {
        console.error('D.R.U.V.: the core failed to ' + what + ':', cause);
        stage.hidden = true;
        document.getElementById('failure-' + what).hidden = false;
        document.documentElement.dataset.state = 'failed';
    }

    var utf8 = new TextDecoder();

    function text(which, index) {
        var at = core.druv_text(which, index || 0);
        var size = core.druv_text_size(which, index || 0);
        return utf8.decode(new Uint8Array(core.memory.buffer, at, size));
    }

    function cssColour(which) {
        var rgb = core.druv_colour(which);
        var alpha = core.druv_colour_alpha(which);
        if (alpha === 255)
            return '#' + (0x1000000 + rgb).toString(16).slice(1);
        return 'rgb(' + (rgb >> 16) + ' ' + (rgb >> 8 & 0xff) + ' ' + (rgb & 0xff) + ' / ' +
               alpha / 255 + ')';
    }

    function points(which) {
        return core.druv_font_centipoints(which) / 100 + 'pt';
    }

    function place(element, where) {
        element.style.left = core.druv_rect(where, Side.left) + 'px';
        element.style.top = core.druv_rect(where, Side.top) + 'px';
        element.style.width = core.druv_rect(where, Side.width) + 'px';
        element.style.height = core.druv_rect(where, Side.height) + 'px';
    }

    function build() {
        document.title = text(Text.windowCaption);
        stage.style.width = width + 'px';
        stage.style.height = height + 'px';
        stage.style.setProperty('--face', cssColour(Colour.face));
        stage.style.setProperty('--back', cssColour(Colour.back));
        stage.style.setProperty('--bevel-edge', cssColour(Colour.bevelEdge));
        stage.style.setProperty('--bevel-shadow', cssColour(Colour.bevelShadow));
        stage.style.setProperty('--bevel-light', cssColour(Colour.bevelLight));
        stage.style.setProperty('--patch', cssColour(Colour.portraitPatch));
        stage.style.setProperty('--patch-margin', core.druv_length(Length.portraitPatchMargin) + 'px');
        stage.style.setProperty('--board-size', points(Font.board));
        stage.style.setProperty('--label-size', points(Font.label));

        var controls = [];
        var portrait = core.druv_portrait_cell();
        for (var cell = 0; cell < cells; ++cell) {
            var index = core.druv_cell_button(cell);
            var button = document.createElement('button');
            button.type = 'button';
            button.className = core.druv_cell_has_board_font(cell) ? 'cell' : 'cell plain';
            button.id = text(Text.controlName, index);
            button.dataset.index = index;
            button.setAttribute('aria-description',
                                text(core.druv_is_symbol(index) ? Text.symbolRole : Text.nameRole));
            var caption = text(Text.caption, index);
            if (cell === portrait) {
                portraitButton = button;
                button.classList.add('portrait');
                var span = document.createElement('span');
                span.textContent = caption;
                button.appendChild(span);
            } else {
                button.textContent = caption;
            }
            place(button, cell);
            buttons[index] = button;
            controls.push({tab: core.druv_tab_index(cell), element: button});
        }

        aboutButton = document.createElement('button');
        aboutButton.type = 'button';
        aboutButton.id = 'about-button';
        aboutButton.textContent = text(Text.aboutCaption);
        place(aboutButton, Place.about);
        controls.push({tab: core.druv_tab_index(Place.about), element: aboutButton});

        var label = document.createElement('div');
        label.id = 'label';
        label.textContent = text(Text.labelCaption);
        place(label, Place.label);
        controls.push({tab: core.druv_tab_index(Place.label), element: label});

        // Document order is tab order, so that the focus, a screen reader and the source all
        // meet the controls in the same order.
        controls.sort(function (a, b) { return a.tab - b.tab; });
        controls.forEach(function (c) {
            stage.appendChild(c.element);
            if (c.element.tagName === 'BUTTON')
                tabOrder.push(c.element);
        });

        document.getElementById('about-title').textContent = text(Text.aboutTitle);
        document.getElementById('about-text').textContent = text(Text.aboutMessage);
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

    dialog.addEventListener('close', function () {
        if (returnFocus && returnFocus.isConnected && !returnFocus.hidden)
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
    }
    document.addEventListener('pointerdown', inputBy, true);
    document.addEventListener('keydown', inputBy, true);
    // Where fingers are all there is to point with, the focus given at the start is no key's
    // either, and draws no ring until a key is pressed.
    document.documentElement.classList.toggle(
        'by-finger', window.matchMedia('(any-pointer: coarse) and (not (any-pointer: fine))').matches);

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

    // The least dense file of a picture that has a pixel for every device pixel it covers, or
    // the densest there is.
    function pictureFile(name, density) {
        var files = pictures[name].files;
        for (var i = 0; i < files.length; ++i) {
            if (files[i][0] >= density)
                return files[i][1];
        }
        return files[files.length - 1][1];
    }

    // A plain url() at the picture's own size: a browser in forced colours drops image-set().
    function showPicture(element, name, density) {
        var picture = pictures[name];
        element.style.backgroundImage = 'url("' + pictureFile(name, density) + '")';
        element.style.backgroundSize = picture.width + 'px ' + picture.height + 'px';
    }

    function showPictures() {
        shownFile = pictureFile('laboratory', density);
        showPicture(stage, 'laboratory', density);
        if (portraitButton)
            showPicture(portraitButton, 'chemist', density);
    }

    // The stage keeps its shape and fits the window whole, centred; its pictures are drawn from
    // the files with as many pixels as the screen gives them. On an upright touch screen too
    // narrow for the captions to be read, where the stage comes out larger turned a quarter, it
    // is shown turned, its top to the right: the player turns the phone to the left, whatever
    // the phone's rotation lock says. A window on a desktop cannot be turned, and stays upright.
    // Turned, no caption is drawn smaller than the least readable size.
    var LeastCaption = 10; // CSS pixels
    var handheld = window.matchMedia('(pointer: coarse)');
    function fit() {
        var view = viewSize();
        var upright = Math.min(view[0] / width, view[1] / height);
        var turnedScale = Math.min(view[0] / height, view[1] / width);
        var boardCaption = core.druv_font_centipoints(Font.board) / 100 * 96 / 72;
        var turned = handheld.matches && view[1] > view[0] && turnedScale > upright &&
                     upright * boardCaption < LeastCaption;
        var scale = turned ? turnedScale : upright;
        var ratio = window.devicePixelRatio || 1;
        var across = (turned ? height : width) * scale;
        var down = (turned ? width : height) * scale;
        var x = Math.round((view[0] - across) / 2 * ratio) / ratio;
        var y = Math.round((view[1] - down) / 2 * ratio) / ratio;
        stage.style.transform = turned
            ? 'translate(' + (x + across) + 'px, ' + y + 'px) rotate(90deg) scale(' + scale + ')'
            : 'translate(' + x + 'px, ' + y + 'px) scale(' + scale + ')';
        density = scale * ratio;
        if (shownFile !== null && pictureFile('laboratory', density) !== shownFile)
            showPictures();
        document.documentElement.classList.toggle('turned', turned);
        stage.style.setProperty('--least-caption', LeastCaption / scale + 'px');
        document.documentElement.style.setProperty('--scale', scale);
    }

    // The visible part of the page as it is when not zoomed by a pinch: a pinch magnifies the
    // board, it does not refit it, while a browser bar that comes or goes does.
    function viewSize() {
        var v = window.visualViewport;
        if (!v)
            return [window.innerWidth, window.innerHeight];
        return [v.width * v.scale, v.height * v.scale];
    }

    // A window dragged to another screen, or zoomed, changes the ratio and maybe nothing else.
    function watchRatio() {
        var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
        query.addEventListener('change', function () {
            fit();
            watchRatio();
        }, {once: true});
    }

    function start(exports) {
        core = exports;
        core._initialize();
        cells = core.druv_cell_count();
        Object.keys(Interface.Place).forEach(function (name) {
            Place[name] = cells + Interface.Place[name];
        });
        // The page's own default face stands in for the desktop's, at the same size.
        document.documentElement.style.setProperty('--default-size', points(Font.default));
        width = core.druv_rect(Place.client, Side.width);
        height = core.druv_rect(Place.client, Side.height);
        fit();
        // The pictures of this density decode while the board is built; the page is whole
        // once they are decoded and the fonts are in use.
        var decoded = ['laboratory', 'chemist'].map(function (name) {
            var picture = new Image();
            picture.src = pictureFile(name, density);
            return picture.decode().catch(function () {});
        });
        build();
        showPictures();
        window.addEventListener('resize', fit);
        if (window.visualViewport)
            window.visualViewport.addEventListener('resize', fit);
        handheld.addEventListener('change', fit);
        watchRatio();
        stage.hidden = false;
        // The focus is given once the first frame is out: given now, it would lay the board out
        // before that frame, in the stand-in faces, and the frame would lay it out again in the
        // faces that have loaded meanwhile. A player quicker than that keeps the focus taken.
        var focused = new Promise(function (resolve) {
            requestAnimationFrame(function () {
                setTimeout(function () {
                    if (!stage.contains(document.activeElement) && !dialog.open)
                        tabOrder[0].focus();
                    resolve();
                }, 0);
            });
        });
        Promise.all([document.fonts.ready, focused].concat(decoded)).then(function () {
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

    // The faces load while the core compiles and the board is built, not once a first layout
    // asks for them.
    document.fonts.forEach(function (face) {
        face.load().catch(function () {});
    });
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
