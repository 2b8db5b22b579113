// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The compiled core against the board as designed, under Node with no browser:
//   node core_test.mjs CORE board.tsv rules_cases.tsv NAME EMAIL layout|rules
// CORE is the WebAssembly module, or the site's druv-core.js, the same module as JavaScript.
// "layout" checks every fact the module hands the page; "rules" plays the cases and a whole game.

import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const [corePath, boardPath, casesPath, aboutName, aboutEmail, part] = process.argv.slice(2);

async function load(path) {
    if (path.endsWith('.js')) {
        // A classic script, as the page loads it, in a context of its own with no WebAssembly.
        const window = {};
        vm.runInNewContext(readFileSync(path, 'utf8'), {window, WebAssembly: undefined},
                           {filename: path});
        return window.druvCore({abort() { throw new Error('abort'); }});
    }
    const {instance} = await WebAssembly.instantiate(readFileSync(path), {});
    return instance.exports;
}
const core = await load(corePath);
core._initialize();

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
const indexOf = new Map();
for (let i = 0; i < count; ++i)
    indexOf.set(text(0, i), i);
equal(indexOf.size, 72, 'distinct control names');

function rect(place) {
    return [0, 1, 2, 3].map(side => core.druv_rect(place, side));
}
function rowRect(row) {
    return [row.left, row.top, row.width, row.height].map(Number);
}

if (part === 'layout') {
    cells.forEach((row, cell) => {
        const i = indexOf.get(row.control);
        check(i !== undefined, `the module has a button named ${row.control}`);
        equal(core.druv_cell_button(cell), i, `button of cell ${cell} (${row.control})`);
        equal(text(1, i), row.caption, `caption of ${row.control}`);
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
    equal(rect(72), rowRect(one('label')), 'rectangle of the label');
    equal(rect(73), rowRect(one('button')), 'rectangle of the About button');
    equal(rect(74), rowRect(one('window')), 'client area');
    equal(core.druv_tab_index(72), Number(one('label').tab), 'tab index of the label');
    equal(core.druv_tab_index(73), Number(one('button').tab), 'tab index of the About button');
    equal(text(2), one('window').caption, 'window caption');
    equal(text(3), one('label').caption, 'label caption');
    equal(text(4), one('button').caption, 'About button caption');
    equal(text(5), 'Hakk\u0131nda', 'About box title');
    equal(text(6), `EPosta:${aboutEmail} Ad\u0131:${aboutName}`, 'About box text');
    equal(core.druv_colour(0), parseInt(cells[0].fill, 16), 'board colour');
    equal(core.druv_colour(1), parseInt(one('window').fill, 16), 'back colour');
    equal(core.druv_font_centipoints(0), 825, 'board font size');
    equal(core.druv_font_centipoints(1), 2625, 'label font size');
    // Out of range reads as nothing rather than as a neighbour's figure.
    equal([core.druv_is_visible(72), core.druv_code(-1), core.druv_cell_button(72),
           core.druv_text_size(0, 72)], [0, 0, -1, 0], 'indices out of range');
} else if (part === 'rules') {
    // Plays clicks the way the page does: after a symbol, the symbol and then its partner are
    // asked about, and each hidden one is noted once.
    function play(names) {
        core.druv_new_game();
        const hidden = [];
        for (const name of names) {
            const i = indexOf.get(name);
            check(i !== undefined, `a button named ${name}`);
            core.druv_click(i);
            if (core.druv_is_symbol(i))
                for (const j of [i, core.druv_partner(i)])
                    if (!core.druv_is_visible(j) && !hidden.includes(text(0, j)))
                        hidden.push(text(0, j));
        }
        const stillShown = [...indexOf.keys()].filter(n => core.druv_is_visible(indexOf.get(n)));
        return {hidden, stillShown, selected: core.druv_selected_code()};
    }

    for (const c of table(casesPath)) {
        const names = c.clicks.split(' ');
        const expected = c.hidden === '-' ? [] : c.hidden.split(' ');
        const got = play(names);
        equal(got.hidden, expected, `${c.case}: hidden`);
        equal(got.stillShown.length, 72 - expected.length, `${c.case}: buttons still shown`);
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
