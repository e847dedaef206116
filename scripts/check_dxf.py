"""Reads a DXF drawing of the map with ezdxf and holds it against the map dump.

usage: check_dxf.py DRAWING.dxf DUMP.json [--png OUT.png]

Checks: the audit reports no error and nothing it had to fix; the drawing is AutoCAD 2000 in
code page ANSI_936; every dump layer is a layer of the same name; every dump object, in
order, has its entity (LINE, LWPOLYLINE or TEXT) on its layer with the same coordinates, and
a text with the same characters, angle, width factor and text style, the map's height as
its extended data of QO_MAP_HEIGHT (an application of the APPID table), and as its height
the map's times the capital height of the style's font per unit of font size, as ezdxf's
font cache has it (SimSun's for a font it has not measured). Then each text's glyphs, as
ezdxf's fonts outline them, stay within the cell around the text's anchor: the nearest
horizontal and vertical lines of the drawing at or below, above, at or left of, and right
of the anchor. With --png, draws the model space to a PNG with ezdxf's drawing add-on
(matplotlib, Agg). Prints "ok: N entities" or one line saying what differs, with exit
status 1.

Where matplotlib has no font of the family ezdxf names for a style's font file (Windows'
CJK fonts on Linux), Noto CJK stands in, drawn at its own capital height: the serif one
for SimSun, FangSong and KaiTi, the sans one for SimHei and Microsoft YaHei.
"""
import json
import math
import sys

import ezdxf
from ezdxf.tools import fonts

# The application of the extended data that holds a text's height in the map.
HEIGHT_APP = "QO_MAP_HEIGHT"
# The style's font when ezdxf has no measurement of the font a style names.
DEFAULT_FONT = "simsun.ttc"
# Fonts with a sans-serif design; Noto Sans CJK stands in for them, Noto Serif CJK for others.
SANS_FONTS = ("simhei.ttf", "msyh.ttc")
# How far glyphs may reach past a line and still only touch it, in drawing units.
TOUCH = 1e-6


def fail(why):
    print("dxf check: " + why)
    sys.exit(1)


def layer_name(dump, index):
    layers = dump["layers"]
    if not 0 <= index < len(layers):
        return "0"
    return layers[index]["name"] or "LAYER%d" % index


def point(p):
    return (p[0], p[1], p[2])


def doc_styles(e):
    return [s.dxf.name for s in e.doc.styles]


def check_object(n, o, e, dump):
    where = "object %d (handle %d)" % (n, o["handle"])
    if e.dxf.layer != layer_name(dump, o["layer"]):
        fail("%s is on layer %r, not %r" % (where, e.dxf.layer, layer_name(dump, o["layer"])))
    if o["class"] == "FTAnnotation":
        if e.dxftype() != "TEXT":
            fail("%s is a %s, not a TEXT" % (where, e.dxftype()))
        # "%%%" is one '%' in CAD programs; ezdxf leaves it as it is.
        text = e.dxf.text.replace("%%%", "%") if "%%%" in e.dxf.text else e.plain_text()
        # A TEXT holds one line: control characters are written as spaces.
        expected = "".join(" " if ord(c) < 0x20 else c for c in o["text"])
        if text != expected:
            fail("%s reads %r, not %r" % (where, text, expected))
        if tuple(e.dxf.insert) != point(o["position"]):
            fail("%s is at %s, not %s" % (where, tuple(e.dxf.insert), o["position"]))
        font = o["font"]
        style_font = e.doc.styles.get(e.dxf.style).dxf.font
        height = font["height"] * cap_height(style_font)
        if not math.isclose(e.dxf.height, height, rel_tol=1e-12):
            fail("%s has height %r, not %r" % (where, e.dxf.height, height))
        if HEIGHT_APP not in e.doc.appids:
            fail("%s has extended data of %s, which the APPID table lacks" % (where, HEIGHT_APP))
        xdata = e.get_xdata(HEIGHT_APP) if e.has_xdata(HEIGHT_APP) else None
        if xdata is None or [tuple(t) for t in xdata] != [(1040, font["height"])]:
            fail("%s keeps %s as its map height, not %r" % (where, xdata, font["height"]))
        if e.dxf.rotation != font["angle"]:
            fail("%s is turned %r, not %r" % (where, e.dxf.rotation, font["angle"]))
        factor = font["width"] * 2 / font["height"] if font["height"] != 0 else 1.0
        if e.dxf.width != factor:
            fail("%s has width factor %r, not %r" % (where, e.dxf.width, factor))
        style = font["face_name"] or "宋体"
        if e.dxf.style != style or style not in doc_styles(e):
            fail("%s has style %r, not %r" % (where, e.dxf.style, style))
        return
    pts = [point(p) for p in o["points"]]
    if o["class"] == "FTLine" and len(pts) == 2:
        if e.dxftype() != "LINE":
            fail("%s is a %s, not a LINE" % (where, e.dxftype()))
        got = [tuple(e.dxf.start), tuple(e.dxf.end)]
    else:
        if e.dxftype() != "LWPOLYLINE":
            fail("%s is a %s, not an LWPOLYLINE" % (where, e.dxftype()))
        closed = len(pts) >= 3 and pts[0] == pts[-1]
        if e.closed != closed:
            fail("%s is %s" % (where, "open" if closed else "closed"))
        if closed:
            pts = pts[:-1]
        got = [(x, y, e.dxf.elevation) for x, y in e.get_points("xy")]
    if got != pts:
        fail("%s has points %s, not %s" % (where, got, pts))


# ezdxf's capital heights per unit of font size by font file, as its font cache has them
# before stand-ins replace them.
MEASURED = {key: m.cap_height for key, m in fonts.font_measurement_cache.items()}


def cap_height(font_file):
    if DEFAULT_FONT not in MEASURED:
        fail("ezdxf's font cache has no measurement of %s" % DEFAULT_FONT)
    return MEASURED.get(fonts.cache_key(font_file), MEASURED[DEFAULT_FONT])


def use_stand_ins(doc):
    """Lets Noto CJK draw the styles' fonts that matplotlib lacks: its face and its own
    measurements go into ezdxf's caches, under the style's font file and the stand-in's."""
    from matplotlib import font_manager
    from ezdxf.tools import _matplotlib_font_support as support

    families = {f.name for f in font_manager.fontManager.ttflist}
    for style in doc.styles:
        key = fonts.cache_key(style.dxf.font)
        if not key.startswith(("sim", "msyh")) or fonts.get_font_face(key).family in families:
            continue
        kind = "Sans CJK" if key in SANS_FONTS else "Serif CJK"
        found = sorted(f for f in families if kind in f and "Mono" not in f)
        if not found:
            fail("no %s font stands in for %s" % (kind, key))
        face = fonts.FontFace(ttf=key, family=found[0])
        measurements = support.get_font_measurements(face)
        fonts.font_face_cache[key] = face
        fonts.font_measurement_cache[key] = measurements
        drawn_with = support.find_filename(face.family, face.style, face.stretch, face.weight)
        fonts.font_measurement_cache[fonts.cache_key(str(drawn_with))] = measurements


def segments(entities):
    """The drawing's lines as (x1, y1, x2, y2), a closed polyline's closing one included."""
    out = []
    for e in entities:
        if e.dxftype() == "LINE":
            out.append((e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
        elif e.dxftype() == "LWPOLYLINE":
            pts = list(e.get_points("xy"))
            if e.closed and len(pts) > 1:
                pts.append(pts[0])
            out += [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]
    return out


def cell(lines, x, y):
    """The lines around a point: the nearest horizontal one at or below it and above it,
    the nearest vertical one at or left of it and right of it; None where there is none."""
    below = above = left = right = None
    for x1, y1, x2, y2 in lines:
        if y1 == y2 and min(x1, x2) <= x <= max(x1, x2):
            if y1 <= y and (below is None or y1 > below):
                below = y1
            if y1 > y and (above is None or y1 < above):
                above = y1
        if x1 == x2 and min(y1, y2) <= y <= max(y1, y2):
            if x1 <= x and (left is None or x1 > left):
                left = x1
            if x1 > x and (right is None or x1 < right):
                right = x1
    return below, above, left, right


def check_cells(entities, dump):
    """Each text's glyphs, as ezdxf's fonts outline them, cross no line of its cell."""
    from ezdxf.addons import text2path
    from ezdxf import path

    lines = segments(entities)
    for n, (o, e) in enumerate(zip(dump["objects"], entities)):
        if e.dxftype() != "TEXT":
            continue
        box = path.bbox([text2path.make_path_from_entity(e)])
        if not box.has_data:
            continue
        below, above, left, right = cell(lines, e.dxf.insert.x, e.dxf.insert.y)
        for side, line, reach, crosses in (
            ("top", above, box.extmax.y, lambda r, l: r > l + TOUCH),
            ("bottom", below, box.extmin.y, lambda r, l: r < l - TOUCH),
            ("left", left, box.extmin.x, lambda r, l: r < l - TOUCH),
            ("right", right, box.extmax.x, lambda r, l: r > l + TOUCH),
        ):
            if line is not None and crosses(reach, line):
                fail("object %d (handle %d) %r crosses the %s line of its cell at %r: "
                     "its glyphs reach %r" % (n, o["handle"], o["text"], side, line, reach))


def render(doc, png):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

    fig = plt.figure()
    ax = fig.add_axes([0, 0, 1, 1])
    from ezdxf.addons.drawing.properties import LayoutProperties

    msp = doc.modelspace()
    paper = LayoutProperties.from_layout(msp)
    paper.set_colors("#ffffff")  # on paper the pen colour 7 is black
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(
        msp, finalize=True, layout_properties=paper)
    fig.savefig(png, dpi=200, facecolor="white")
    plt.close(fig)


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--png"):
        fail("usage: check_dxf.py DRAWING.dxf DUMP.json [--png OUT.png]")
    doc = ezdxf.readfile(argv[0])
    with open(argv[1], encoding="utf-8") as f:
        dump = json.load(f)
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        fail("audit: " + "; ".join(e.message for e in auditor.errors + auditor.fixes))
    if doc.dxfversion != "AC1015" or doc.header.get("$DWGCODEPAGE") != "ANSI_936":
        fail("version %s, code page %s" % (doc.dxfversion, doc.header.get("$DWGCODEPAGE")))
    for i, layer in enumerate(dump["layers"]):
        if layer_name(dump, i) not in doc.layers:
            fail("no layer %r" % layer_name(dump, i))
    entities = list(doc.modelspace())
    if len(entities) != len(dump["objects"]):
        fail("%d entities for %d objects" % (len(entities), len(dump["objects"])))
    for n, (o, e) in enumerate(zip(dump["objects"], entities)):
        check_object(n, o, e, dump)
    use_stand_ins(doc)
    check_cells(entities, dump)
    if len(argv) == 4:
        render(doc, argv[3])
    print("ok: %d entities" % len(entities))


if __name__ == "__main__":
    main(sys.argv[1:])
