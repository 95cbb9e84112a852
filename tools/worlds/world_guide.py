# What leads a new player through the first world: the tutorial's hints (what each step says and
# what it is about), markers over those targets, the arrow at the player's feet that points at the
# first shown hint's target, and the metal guide between the metal and the upgrade station.
#
# The game fixes when each step shows and retires; a hint only has to be true for as long as it
# shows. The last step shows from the first visit to the fire until the cave wall falls, so it says
# what is next on the way there: the bridge, the gate (with the metal and the upgrade it needs) and
# the wall, each while its plot is for sale or the metal guide points.
from content_json import comp, obj, ref, mesh

STATION = "Props/UpgradeStationSpot"
METAL = "Props/MetalSpot"
WOOD_ID, STONE_ID, METAL_ID = 0, 1, 2  # the resources


# Markers float in the world, arrows turning over what a hint is about, each a child of its target
# so that it goes where the target goes and hides with it (a plot's buy pad once it is bought).
# Being in the world, they never sit on the HUD. (target, the marker's place from the target)
MARKERS = {"BoarMarker": ("Creatures/Boar", (0, 2.6, 0)), "PlotMarker": ("Plots/FirstPlot/BuyTrigger", (0, 1.1, 0)),
           "PenMarker": ("Creatures/Helper1Pen", (0, 2.0, 0)), "FireMarker": ("Stations/Fire", (0, 1.5, -2.2)),
           "BridgeMarker": ("Props/Bridge/Buy", (0, 1.1, 0)), "OreMarker": (METAL, (0, 2.4, 0)),
           "GateMarker": ("Props/YardGate/Buy", (0, 1.1, 0)), "WallMarker": ("Props/Main_Cave", (0, 3.6, -1.2)),
           "MetalMarker": (METAL, (0, 2.4, 0)), "BuildingMarker": (STATION + "/Trigger", (0, 1.5, 0.3))}


# (text, icon, shown while this object is active or always when None, what it is about, its marker,
# and (plot, resource) when it holds only while the player has less of it than the plot asks)
def stage(text, icon, while_=None, target=None, marker=None, short_of=None):
    s = dict(Text=text, Picture=icon, While=while_, Target=target, Marker=marker and marker_path(marker))
    if short_of: s.update(ShortOf=ref(short_of[0], "GroundBuildScript"), ShortResource=short_of[1])
    return s


def marker_path(name):
    return MARKERS[name][0] + "/" + name


STEPS = [
    [stage("Drag at the bottom of the screen to walk", "hand")],
    [stage("Walk up to the boar to fight it", "sword", target="Creatures/Boar", marker="BoarMarker")],
    [stage("Walk up to a tree to chop it", "axe")],
    # A tree left half-chopped, or the wood spent elsewhere, would send the player to a plot that
    # cannot be paid: while too little is held, the step says to chop more.
    [stage("Chop more wood for the plot", "axe", while_="Plots/FirstPlot/BuyTrigger", short_of=("Plots/FirstPlot", WOOD_ID)),
     stage("Stand on the plot to pay its wood", "coin", target="Plots/FirstPlot/BuyTrigger", marker="PlotMarker")],
    [stage("Walk into the pen to free the helper", "lock", target="Creatures/Helper1Pen", marker="PenMarker")],
    [stage("Stand by the fire to cook meat and eat", "meat_cooked", target="Stations/Fire/Zone", marker="FireMarker")],
    [stage("Raise the pickaxe: bring what the station asks, press UPGRADE", "pickaxe", while_=marker_path("BuildingMarker"),
           target=STATION + "/Trigger"),
     stage("Mine the metal with the stronger pickaxe", "pickaxe", while_=marker_path("MetalMarker"), target=METAL),
     stage("Chop more wood for the bridge", "axe", while_="Props/Bridge/Buy", short_of=("Props/Bridge", WOOD_ID)),
     stage("Cross the stream: stand on the bridge plot", "coin", while_="Props/Bridge/Buy", target="Props/Bridge/Buy",
           marker="BridgeMarker"),
     # The gate asks for metal and stone: first to the marked rock while the player holds too
     # little metal, then to any rock for stone, then to the gate's pad.
     stage("Mine metal for the gate at the marked rock", "pickaxe", while_="Props/YardGate/Buy", target=METAL,
           marker="OreMarker", short_of=("Props/YardGate", METAL_ID)),
     stage("Mine stone for the gate", "pickaxe", while_="Props/YardGate/Buy", short_of=("Props/YardGate", STONE_ID)),
     stage("Open the gate: stand on its plot", "coin", while_="Props/YardGate/Buy", target="Props/YardGate/Buy",
           marker="GateMarker"),
     stage("Break the cave wall", "pickaxe", target="Props/Main_Cave", marker="WallMarker")],
]

def hints():
    # One banner per tutorial step, in step order.
    out = []
    for i, stages in enumerate(STEPS):
        at = "Canvas/Hints/Step%d" % i
        out.append({"prefab": "HintBanner", "name": "Step%d" % i, "components": [
            comp("StepHint", Label=ref(at + "/Label", "TextLabel"), Icon=ref(at + "/Icon", "IconImage"), Stages=stages)],
            "overrides": [
                {"path": "Label", "components": [{"class": "TextLabel", "fields": {"text": stages[0]["Text"]}}]},
                {"path": "Icon", "components": [{"class": "IconImage", "fields": {"picture": stages[0]["Picture"]}}]}]})
    return out


# What each marked thing shows while it is there (a creature's body, a rock's stages); the marker
# steps aside while it is not (down, used up and growing back).
PRESENT = {"BoarMarker": "Creatures/Boar/Body", "PenMarker": "Creatures/Helper1Pen/Inner",
           "OreMarker": METAL + "/Inner", "MetalMarker": METAL + "/Inner"}


def marker(name, target, at):
    # Two faces back to back, upright and turned to the camera, which always looks north; the
    # arrow bobs, which draws the eye where a still one would pass for scenery. It steps aside
    # while the player is near what it marks: over the pad the player stands on, over the
    # creature it fights, above its health bar and the character's, it would only be in the way.
    face = lambda n, turn: obj(n, rot=[90, turn, 180], comps=[mesh("arrow", color=[1, 0.8, 0.15, 1], castShadow=False)])
    bob = comp("TweenAnimationSystem", Movement=[0, 0.45, 0], enablePositionAnimation=True, localPosition=True,
               positionSpeed=0.5, positionLoop=-1, positionLoopType="Yoyo", easePosition="InOutSine")
    path = target + "/" + name
    return obj(name, pos=list(at), active=False,
               comps=[comp("GuideMarker", Shape=path + "/Bob", Player="Player", Present=PRESENT.get(name), NearDistance=3.5)],
               children=[obj("Bob", comps=[bob], children=[face("Front", 0), face("Back", 180)])])


def at_path(objects, path):
    names = path.split("/")
    o = find(objects, names[0])
    for n in names[1:]: o = find(o.get("children", []), n)
    return o


def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
    raise KeyError(name)


# Both arrows turn about the player's feet and lie a step ahead of them, so they read as "go this
# way" and are not hidden under the character.
# The metal guide switches its arrow whole; the hint arrow switches only its shape.
def feet_arrow(name, comps, switched_whole):
    shape = obj("Shape", active=None if switched_whole else False, pos=[0, 0, 1.5], scale=[1.4, 1, 1.4],
                comps=[mesh("arrow", color=[1, 0.8, 0.15, 1])])
    return obj(name, pos=[0, 0.12, 0], active=False if switched_whole else None, comps=comps, children=[shape])


# The world's bridge and gate, south first, as the arrow's ways across (world_features.crossing_ends).
def crossings(objects):
    props = [o["name"] for o in find(objects, "Props")["children"]]
    return [dict(EndA="Props/%s/Built/SouthEnd" % n, EndB="Props/%s/Built/NorthEnd" % n)
            for n in ("Bridge", "YardGate") if n in props]


# Once the wall is down an arrow over the cave's mouth shows the way in (the entry, its parent,
# is there only then); it steps aside as the player comes near.
def add_entry_marker(objects):
    entry = "Props/Main_Cave/Entry"
    m = marker("EntryMarker", entry, (0, 2.6, 0))
    del m["active"]
    at_path(objects, entry).setdefault("children", []).append(m)


def add_markers(objects, names):
    for name in names:
        target, at = MARKERS[name]
        at_path(objects, target).setdefault("children", []).append(marker(name, target, at))


def add_tutorial_guide(objects):
    player = find(objects, "Player")
    # The metal guide's arrow has the say while it shows.
    player["children"].append(feet_arrow("GuideArrow", [comp("Arrow_Look_At_Target")], True))
    player["children"].append(feet_arrow("HintArrow", [comp("HintArrow", Hints="Canvas/Hints", Shape="Player/HintArrow/Shape",
                                                            GivesWayTo="Player/GuideArrow", NearDistance=3.0,
                                                            Crossings=crossings(objects))], False))
    find(objects, "GameManager")["components"].append(comp("MetalOnBoardingScript", PlayerArrow="Player/GuideArrow",
        BuildingTarget=STATION, BuildingArrow=marker_path("BuildingMarker"), MetalTarget=METAL,
        MetalArrow=marker_path("MetalMarker")))
    add_markers(objects, MARKERS)
    add_entry_marker(objects)


# The later worlds have no tutorial: their way to the cave (its plots, then the wall) is led by the
# arrow at the player's feet and a marker over each plot while it is for sale, with no banner.
WAY_PLOTS = {"Orchard": ["Bridge", "YardGate"], "Highlands": ["YardGate"]}


def add_way_guide(objects, world):
    names = []
    stages = []
    for plot in WAY_PLOTS[world]:
        pad = "Props/%s/Buy" % plot
        MARKERS[plot + "Marker"] = (pad, (0, 1.1, 0))
        names.append(plot + "Marker")
        stages.append(dict(Text="", Picture="", While=pad, Target=pad, Marker=marker_path(plot + "Marker")))
    stages.append(dict(Text="", Picture="", While=None, Target="Props/Main_Cave", Marker=None))
    objects.append(obj("Guide", children=[obj("Way", comps=[comp("StepHint", Stages=stages)])]))
    find(objects, "Player")["children"].append(
        feet_arrow("HintArrow", [comp("HintArrow", Hints="Guide", Shape="Player/HintArrow/Shape", NearDistance=3.0,
                                      Crossings=crossings(objects))], False))
    add_markers(objects, names)
    add_entry_marker(objects)
