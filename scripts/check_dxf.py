"""Reads a DXF drawing of the map with ezdxf and holds it against the map dump.

usage: check_dxf.py DRAWING.dxf DUMP.json [--png OUT.png]

Checks: the audit reports no error and nothing it had to fix; the drawing is AutoCAD 2000 in code page ANSI_936;
every dump layer is a layer of the same name; every dump object, in order, has its entity
(LINE, LWPOLYLINE or TEXT) on its layer with the same coordinates, and a text with the same
characters, height, angle, width factor and text style. With --png, draws the model space to a PNG with ezdxf's drawing
add-on (matplotlib, Agg). Prints "ok: N entities" or one line saying what differs, with
exit status 1.
"""
import json
import sys

import ezdxf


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
        if e.dxf.height != font["height"]:
            fail("%s has height %r, not %r" % (where, e.dxf.height, font["height"]))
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


def render(doc, png):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    from ezdxf.tools import fonts

    # The styles name Windows' CJK font files; on this machine Noto CJK stands in for them.
    from matplotlib import font_manager

    cjk = sorted(f.name for f in font_manager.fontManager.ttflist if "CJK" in f.name)
    if cjk:
        face = fonts.FontFace(ttf="", family=cjk[0])
        for style in doc.styles:
            key = fonts.cache_key(style.dxf.font)
            if key.startswith(("sim", "msyh")):
                fonts.font_face_cache[key] = face._replace(ttf=key)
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
    if len(argv) == 4:
        render(doc, argv[3])
    print("ok: %d entities" % len(entities))


if __name__ == "__main__":
    main(sys.argv[1:])
