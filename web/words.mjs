// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's words that must stand in index.html before any script runs (the tab's title, the
// About box's heading and line, the description), read from the compiled core so that they are
// never typed twice:
//   node words.mjs CORE.wasm INTERFACE.json      prints them as one JSON object
import {readFileSync} from 'node:fs';

const [corePath, interfacePath] = process.argv.slice(2);
const Text = JSON.parse(readFileSync(interfacePath, 'utf8')).Text;
const {instance} = await WebAssembly.instantiate(readFileSync(corePath), {});
const core = instance.exports;
core._initialize();

function text(which) {
    const at = core.druv_text(which, 0);
    const size = core.druv_text_size(which, 0);
    return new TextDecoder().decode(new Uint8Array(core.memory.buffer, at, size));
}

console.log(JSON.stringify({
    DRUV_WINDOW_CAPTION: text(Text.windowCaption),
    DRUV_ABOUT_TITLE: text(Text.aboutTitle),
    DRUV_ABOUT_MESSAGE: text(Text.aboutMessage),
    DRUV_DESCRIPTION: text(Text.description),
}));
