# Small builders for the game's content JSON (see docs/content.md), shared by the world scripts.
import json, os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')


def comp(cls, **fields):
    d = {"class": cls}
    if fields: d["fields"] = fields
    return d


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None, layer=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = pos
    if rot is not None: o["rotation"] = rot
    if scale is not None: o["scale"] = scale
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def ref(path, cls): return {"object": path, "class": cls}


def prefab(name): return {"prefab": name}


def rect(anchorMin, anchorMax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), fit=None, keep_clear=False, clear_below=0):
    f = dict(anchorMin=list(anchorMin), anchorMax=list(anchorMax), anchoredPosition=list(pos), sizeDelta=list(size),
             pivot=list(pivot))
    if fit is not None: f["fitSafeArea"] = fit
    if keep_clear: f["keepClear"] = True  # world panels keep off it
    if clear_below: f["keepClearBelow"] = clear_below  # and this much farther below it
    return comp("ScreenRect", **f)


# Where a rectangle sits instead on a landscape screen.
def landscape(anchorMin, anchorMax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp("LandscapeRect", anchorMin=list(anchorMin), anchorMax=list(anchorMax), anchoredPosition=list(pos),
                sizeDelta=list(size), pivot=list(pivot))


def image(picture, color=(1, 1, 1, 1), **kw):
    return comp("IconImage", picture=picture, color=list(color), **kw)


def label(text, size=36, color=(1, 1, 1, 1), align=4, outline=3, **kw):
    return comp("TextLabel", text=text, fontSize=size, color=list(color), alignment=align, bold=True,
                outlineWidth=outline, outlineColor=[0.17, 0.1, 0.05, 1], **kw)


def mesh(kind, **kw): return comp("MeshRenderer", mesh=kind, **kw)


def write(path, data):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(data, f, indent=1)
        f.write("\n")
