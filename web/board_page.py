# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The board as the page holds it before any script runs: its controls as HTML, and the style
that places them, fits the stage to the screen and picks each picture's file for the screen,
all from the core's own tables (board.mjs) and the pictures' files."""

import html

# No caption is drawn smaller than this, in CSS pixels: an upright phone too narrow for that
# shows the stage turned a quarter, where it comes out larger.
LEAST_CAPTION = 10
# Device pixels to a CSS pixel that screens and browser zooms commonly have. A screen between
# two of them is taken as the higher: its pictures come out a little denser than needed, and
# the stage is centred on the higher one's pixels.
RATIOS = [1, 1.25, 1.5, 1.75, 2, 2.5, 2.625, 2.75, 3, 3.5, 4]

# Where the pointer is a finger and the screen stands upright too narrow for the captions, the
# stage is turned; druv.css holds the same condition in @DRUV_TURNED@, density.css in its rules.
TURNED = "(pointer: coarse) and (aspect-ratio < 1) and (width < {below:g}px)"


def css_colour(colour):
    rgb, alpha = colour["rgb"], colour["alpha"]
    if alpha == 255:
        return f"#{rgb:06x}"
    return f"rgb({rgb >> 16} {rgb >> 8 & 0xff} {rgb & 0xff} / {alpha / 255:g})"


def points(centipoints):
    return f"{centipoints / 100:g}pt"


def turned_below(board):
    """The width under which an upright phone turns the stage: upright, its scale is the width
    over the stage's, and its board captions would come out smaller than LEAST_CAPTION."""
    caption = board["centipoints"]["board"] / 100 * 96 / 72
    return LEAST_CAPTION * board["width"] / caption


def controls_html(board):
    """The stage's controls, in tab order, as the script finds and wires them."""
    lines = []
    # The first in tab order has the focus from the first frame, as in the desktop window,
    # unless the player gave it elsewhere first: the browser's autofocus waits for no script.
    first = board["controls"][0]
    for c in board["controls"]:
        caption = html.escape(c["caption"], quote=False)
        if c["kind"] == "label":
            lines.append(f'<div id="label">{caption}</div>')
        elif c["kind"] == "about":
            lines.append(f'<button type="button" id="{c["id"]}">{caption}</button>')
        else:
            kind = "cell" if c["boardFont"] else "cell plain"
            if c["portrait"]:
                kind += " portrait"
                caption = f"<span>{caption}</span>"
            lines.append(f'<button type="button" class="{kind}" id="{html.escape(c["id"])}"'
                         f' data-index="{c["index"]}"' + (" autofocus" if c is first else "") +
                         f' aria-describedby="{c["role"]}-role">{caption}</button>')
    return "\n".join(lines)


def roles_html(board):
    """What each board button is, said once for all the buttons of its kind, off the stage."""
    return "\n".join(f'<p id="{role}-role" hidden>{html.escape(said, quote=False)}</p>'
                     for role, said in board["roles"].items())


def selector(c):
    return f'[data-index="{c["index"]}"]' if c["kind"] == "cell" else f'#{c["id"]}'


def board_style(board):
    """The figures of the board: the stage's size, colours and faces, and each control's place."""
    colours = {"face": "face", "back": "back", "bevel-edge": "bevelEdge",
               "bevel-shadow": "bevelShadow", "bevel-light": "bevelLight",
               "patch": "portraitPatch"}
    lines = [":root {",
             f"    --stage-width: {board['width']}px;",
             f"    --stage-height: {board['height']}px;",
             f"    --default-size: {points(board['centipoints']['default'])};",
             f"    --board-size: {points(board['centipoints']['board'])};",
             f"    --label-size: {points(board['centipoints']['label'])};",
             f"    --patch-margin: {board['lengths']['portraitPatchMargin']}px;",
             f"    --least-caption-px: {LEAST_CAPTION}px;"]
    lines += [f"    --{name}: {css_colour(board['colours'][key])};"
              for name, key in colours.items()]
    lines.append("}")
    # The size most cells have, said once; a control of another size says its own.
    sizes = [tuple(c["rect"][2:]) for c in board["controls"] if c["kind"] == "cell"]
    common = max(sizes, key=sizes.count)
    lines.append(f".cell {{ width: {common[0]}px; height: {common[1]}px; }}")
    column = max(len(selector(c)) for c in board["controls"])
    for c in board["controls"]:
        left, top, w, h = c["rect"]
        size = "" if c["kind"] == "cell" and (w, h) == common else f" width: {w}px; height: {h}px;"
        lines.append(f"{selector(c):<{column}} {{ left: {left}px; top: {top}px;{size} }}")
    return "\n".join(lines)


def picture_rule(pictures, dense):
    """The laboratory's and the portrait's files of density `dense`, or the densest below it,
    as the custom properties that the stage and the portrait draw."""
    def file(name):
        return [f for d, f in pictures[name]["files"] if d <= dense][-1]
    return f":root{{--laboratory:url({file('laboratory')});--chemist:url({file('chemist')})}}"


def picture_style(board, pictures):
    """For each band of RATIOS, the centring's device pixel and the files the pictures are
    drawn from: the least dense with a pixel for each device pixel it covers, or the densest.
    A stage pixel covers the scale times the ratio, the scale being the screen's width or
    height over the stage's, whichever is less; turned, the stage's sides are swapped. Later
    rules win: denser upright, then turned, then denser turned."""
    densities = [d for d, _ in pictures["laboratory"]["files"]]
    lines = [f"#stage {{ background-size: {pictures['laboratory']['width']}px"
             f" {pictures['laboratory']['height']}px; }}",
             f".cell.portrait {{ background-size: {pictures['chemist']['width']}px"
             f" {pictures['chemist']['height']}px; }}",
             picture_rule(pictures, densities[0])]
    for across, down, turned in [(board["width"], board["height"], False),
                                 (board["height"], board["width"], True)]:
        if turned:
            lines += [f"@media {TURNED.format(below=turned_below(board))} {{",
                      picture_rule(pictures, densities[0])]
        for low, high in zip([0] + RATIOS, RATIOS):
            lines.append(f"@media (resolution > {low:g}dppx) and (resolution <= {high:g}dppx) {{")
            if not turned:
                lines.append(f":root{{--dot:calc(1px / {high:g})}}")
            lines += [f"@media (width > {across * below / high:.6g}px) and"
                      f" (height > {down * below / high:.6g}px) {{{picture_rule(pictures, dense)}}}"
                      for below, dense in zip(densities, densities[1:])]
            lines.append("}")
        if turned:
            lines.append("}")
    lines.append(f"@media (resolution > {RATIOS[-1]:g}dppx) {{:root{{--dot:calc(1px / "
                 f"{RATIOS[-1]:g})}}{picture_rule(pictures, densities[-1])}}}")
    return "\n".join(lines)


def values(board, pictures):
    """The placeholders of index.html and druv.css this module fills in."""
    return {"@DRUV_BOARD@": controls_html(board),
            "@DRUV_ROLES@": roles_html(board),
            "@DRUV_BOARD_STYLE@": board_style(board),
            "@DRUV_PICTURE_STYLE@": picture_style(board, pictures),
            "@DRUV_TURNED@": TURNED.format(below=turned_below(board))}
