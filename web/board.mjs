// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The board as index.html holds it before any script runs, read from the compiled core so that
// no caption, place or colour is typed twice:
//   node board.mjs CORE.wasm INTERFACE.json      prints it as one JSON object
// Its controls come in tab order, which is also the page's document order, so that the focus,
// a screen reader and the source all meet them in the same order.
import {readFileSync} from 'node:fs';

const [corePath, interfacePath] = process.argv.slice(2);
const {Text, Side, Colour, Font, Length, Place} = JSON.parse(readFileSync(interfacePath, 'utf8'));
const {instance} = await WebAssembly.instantiate(readFileSync(corePath), {});
const core = instance.exports;
core._initialize();
const cells = core.druv_cell_count();
const place = name => cells + Place[name];
const utf8 = new TextDecoder();

function text(which, index = 0) {
    const at = core.druv_text(which, index);
    return utf8.decode(new Uint8Array(core.memory.buffer, at, core.druv_text_size(which, index)));
}

function rect(where) {
    return ['left', 'top', 'width', 'height'].map(side => core.druv_rect(where, Side[side]));
}

function colour(which) {
    return {rgb: core.druv_colour(Colour[which]), alpha: core.druv_colour_alpha(Colour[which])};
}

const controls = [];
const portrait = core.druv_portrait_cell();
for (let cell = 0; cell < cells; ++cell) {
    const index = core.druv_cell_button(cell);
    controls.push({
        kind: 'cell', id: text(Text.controlName, index), index, tab: core.druv_tab_index(cell),
        caption: text(Text.caption, index), boardFont: Boolean(core.druv_cell_has_board_font(cell)),
        portrait: cell === portrait,
        role: core.druv_is_symbol(index) ? 'symbol' : 'name',
        rect: rect(cell)});
}
controls.push({kind: 'about', id: 'about-button', tab: core.druv_tab_index(place('about')),
               caption: text(Text.aboutCaption), rect: rect(place('about'))});
controls.push({kind: 'label', id: 'label', tab: core.druv_tab_index(place('label')),
               caption: text(Text.labelCaption), rect: rect(place('label'))});
controls.sort((a, b) => a.tab - b.tab);

const [, , width, height] = rect(place('client'));
console.log(JSON.stringify({
    width, height, controls,
    roles: {symbol: text(Text.symbolRole), name: text(Text.nameRole)},
    colours: Object.fromEntries(Object.keys(Colour).map(name => [name, colour(name)])),
    centipoints: Object.fromEntries(Object.keys(Font).map(name => [name, core.druv_font_centipoints(Font[name])])),
    lengths: Object.fromEntries(Object.keys(Length).map(name => [name, core.druv_length(Length[name])])),
}));
