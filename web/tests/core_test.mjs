// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// A compiled core against the board as designed, under Node with no browser:
//   node core_test.mjs CORE board.tsv rules_cases.tsv coreinterface.json NAME EMAIL layout|rules
// CORE is a WebAssembly module (.wasm), the same core as a JavaScript module that exports the
// same functions (.mjs), or the site's druv-core.js, a classic script that defines
// window.druvCore. "layout" checks every fact the module hands the page; "rules" plays the
// board's table of cases and a whole game.

import {readFileSync} from 'node:fs';
import {pathToFileURL} from 'node:url';
import vm from 'node:vm';

const [corePath, boardPath, casesPath, interfacePath, aboutName, aboutEmail, part] =
    process.argv.slice(2);

async function load(path) {
    if (path.endsWith('.wasm'))
        return (await WebAssembly.instantiate(readFileSync(path), {})).instance.exports;
    if (path.endsWith('.mjs'))
        return import(pathToFileURL(path).href);
    // A classic script, as the page loads it, in a context of its own with no WebAssembly.
    const window = {};
    vm.runInNewContext(readFileSync(path, 'utf8'), {window, WebAssembly: undefined},
                       {filename: path});
    return window.druvCore({abort() { throw new Error('abort'); }});
}
// The About box's line as the tests' own aboutline.txt, beside board.tsv, writes it.
const aboutLine = readFileSync(new URL('aboutline.txt', pathToFileURL(boardPath)), 'utf8')
    .split('\n').filter(line => line && !line.startsWith('#'))[0]
    .replace('{AboutEmail}', () => aboutEmail).replace('{AboutName}', () => aboutName);
const core = await load(corePath);
core._initialize();
const {Text, Place, Side, Colour, Font, Length} = JSON.parse(readFileSync(interfacePath, 'utf8'));

let failures = 0;
function check(ok, what) {
    if (!ok) {
        ++failures;
        console.log(`FAIL: ${what}`);
    }
}
function equal(actual, expected, what) {
    check(JSON.stringify(actual) === JSON.stringify(expected),
          `${what}: ${JSON.stringify(actual)} instead of ${JSON.stringify(expected)}`);
}

function table(path) {
    const lines = readFileSync(path, 'utf8').split('\n').filter(l => l && !l.startsWith('#'));
    const head = lines[0].split('\t');
    return lines.slice(1).map(l => Object.fromEntries(l.split('\t').map((v, i) => [head[i], v])));
}

function text(which, index = 0) {
    const at = core.druv_text(which, index);
    const size = core.druv_text_size(which, index);
    return new TextDecoder().decode(new Uint8Array(core.memory.buffer, at, size));
}

const board = table(boardPath);
const cells = board.filter(r => r.kind === 'cell');
const count = core.druv_button_count();
equal(count, 72, 'number of board buttons');
const cellCount = core.druv_cell_count();
equal(cellCount, cells.length, 'number of cells');
const indexOf = new Map();
for (let i = 0; i < count; ++i)
    indexOf.set(text(Text.controlName, i), i);
equal(indexOf.size, 72, 'distinct control names');

function rect(place) {
    return [Side.left, Side.top, Side.width, Side.height].map(side => core.druv_rect(place, side));
}
function rowRect(row) {
    return [row.left, row.top, row.width, row.height].map(Number);
}

if (part === 'layout') {
    cells.forEach((row, cell) => {
        const i = indexOf.get(row.control);
        check(i !== undefined, `the module has a button named ${row.control}`);
        equal(core.druv_cell_button(cell), i, `button of cell ${cell} (${row.control})`);
        equal(text(Text.caption, i), row.caption, `caption of ${row.control}`);
        equal(core.druv_code(i), Number(row.code), `pair code of ${row.control}`);
        equal(core.druv_is_symbol(i), row.role === 'symbol' ? 1 : 0, `role of ${row.control}`);
        equal(core.druv_tab_index(cell), Number(row.tab), `tab index of ${row.control}`);
        equal(core.druv_cell_has_board_font(cell), row.font === 'board' ? 1 : 0,
              `font of ${row.control}`);
        equal(rect(cell), rowRect(row), `rectangle of ${row.control}`);
        const partner = cells.find(r => r.code === row.code && r !== row);
        equal(core.druv_partner(i), indexOf.get(partner.control), `partner of ${row.control}`);
    });
    const portrait = cells.findIndex(r => r.picture === 'chemist');
    equal(core.druv_portrait_cell(), portrait, 'cell with the portrait');

    const one = kind => board.find(r => r.kind === kind);
    const after = place => cellCount + Place[place];
    equal(rect(after('label')), rowRect(one('label')), 'rectangle of the label');
    equal(rect(after('about')), rowRect(one('button')), 'rectangle of the About button');
    equal(rect(after('client')), rowRect(one('window')), 'client area');
    equal(core.druv_tab_index(after('label')), Number(one('label').tab), 'tab index of the label');
    equal(core.druv_tab_index(after('about')), Number(one('button').tab),
          'tab index of the About button');
    equal(core.druv_tab_index(after('client')), -1, 'the client area takes no focus');
    equal(text(Text.windowCaption), one('window').caption, 'window caption');
    equal(text(Text.labelCaption), one('label').caption, 'label caption');
    equal(text(Text.aboutCaption), one('button').caption, 'About button caption');
    equal(text(Text.aboutTitle), 'Hakk\u0131nda', 'About box title');
    equal(text(Text.aboutMessage), aboutLine, 'About box text');
    equal(text(Text.symbolRole), 'Element sembol\u00fc', 'what a symbol button is');
    equal(text(Text.nameRole), 'Element ad\u0131', 'what a name button is');
    const words = Object.fromEntries(table(new URL('words.tsv', pathToFileURL(boardPath)))
        .map(r => [r.what, r.words]));
    equal(text(Text.description), words.description, 'what the game is, in one line');
    const face = parseInt(cells[0].fill, 16);
    equal(core.druv_colour(Colour.face), face, 'board colour');
    equal(core.druv_colour_alpha(Colour.face), 255, 'board colour is opaque');
    equal(core.druv_colour(Colour.back), parseInt(one('window').fill, 16), 'back colour');
    // The portrait's caption patch is the face, as the desktop draws it: 210 of 255 opaque.
    equal([core.druv_colour(Colour.portraitPatch), core.druv_colour_alpha(Colour.portraitPatch)],
          [face, 210], 'the patch behind the portrait caption');
    equal(core.druv_length(Length.portraitPatchMargin), 2, 'the patch reaches past the caption');
    equal(core.druv_font_centipoints(Font.board), 825, 'board font size');
    equal(core.druv_font_centipoints(Font.label), 2625, 'label font size');
    equal(core.druv_font_centipoints(Font.default), 900, 'default font size');
    // Out of range reads as nothing rather than as a neighbour's figure.
    equal([core.druv_is_visible(72), core.druv_code(-1), core.druv_cell_button(72),
           core.druv_text_size(Text.controlName, 72), core.druv_tab_index(after('client') + 1)],
          [0, 0, -1, 0, -1], 'indices out of range');
} else if (part === 'rules') {
    // Plays clicks the way the page does, noting what each click says it hid; a call of the
    // rules with a raw code, NameClick(code) or SymbolClick(code), goes to them directly.
    function play(clicks) {
        core.druv_new_game();
        const hidden = [];
        for (const click of clicks) {
            const raw = /^(NameClick|SymbolClick)\((-?[0-9]+)\)$/.exec(click);
            if (raw) {
                (raw[1] === 'NameClick' ? core.druv_name_click : core.druv_symbol_click)(
                    Number(raw[2]));
                continue;
            }
            const i = indexOf.get(click);
            check(i !== undefined, `a button named ${click}`);
            const gone = core.druv_click(i);
            for (let k = 0; k < gone; ++k)
                hidden.push(text(Text.controlName, core.druv_hidden(k)));
            equal(core.druv_hidden(gone), -1, `${click}: nothing more hidden`);
        }
        const stillShown = [...indexOf.keys()].filter(n => core.druv_is_visible(indexOf.get(n)));
        return {hidden, stillShown, selected: core.druv_selected_code()};
    }

    for (const c of table(casesPath)) {
        const expected = c.hidden === '-' ? [] : c.hidden.split(' ');
        const got = play(c.clicks.split(' '));
        equal(got.hidden, expected, `${c.case}: hidden`);
        equal(got.stillShown.sort(), [...indexOf.keys()].filter(n => !expected.includes(n)).sort(),
              `${c.case}: buttons still shown`);
        equal(got.selected, Number(c.selected), `${c.case}: selection`);
    }

    // A whole game, pair by pair in pair-code order, a miss before each match.
    const byCode = [...new Set(cells.map(r => Number(r.code)))].sort((a, b) => a - b);
    const names = [];
    byCode.forEach((code, k) => {
        const pair = cells.filter(r => Number(r.code) === code);
        const name = pair.find(r => r.role === 'name').control;
        const symbol = pair.find(r => r.role === 'symbol').control;
        const otherCode = byCode[(k + 1) % byCode.length];
        const wrong = cells.find(r => Number(r.code) === otherCode && r.role === 'symbol').control;
        names.push(name, wrong, symbol);
    });
    const whole = play(names);
    equal(whole.hidden.length, 72, 'a whole game hides every button');
    equal(whole.stillShown, [], 'a whole game leaves no button');
    equal(whole.selected, byCode[byCode.length - 1], 'a whole game keeps the last pair selected');
    // A fresh game is a full board again.
    core.druv_new_game();
    equal(core.druv_selected_code(), 0, 'a new game selects nothing');
    equal([...indexOf.values()].every(i => core.druv_is_visible(i)), true,
          'a new game shows every button');
} else {
    check(false, `no part ${part}`);
}

console.log(failures === 0 ? `${part}: all checks passed` : `${part}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
