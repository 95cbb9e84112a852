# How the worlds look and sound beyond their layout: the visible end of what the player uses up
# and the moment a world is finished.
from content_json import comp, obj, mesh, ref

# A used-up harvestable's remains (mesh, variant) and the colours of its burst (high, low).
LEAF, BARK, DUST, SPLINTER = (0.45, 0.75, 0.35, 1), (0.72, 0.55, 0.38, 1), (0.82, 0.82, 0.84, 1), (0.9, 0.72, 0.5, 1)
ENDS = {"tree": (("tree", 3), LEAF, BARK), "pine": (("pine", 3), (0.3, 0.58, 0.4, 1), BARK),
        "rock": (("rubble", 0), DUST, DUST), "metal": (("rubble", 1), DUST, (1.0, 0.8, 0.45, 1)),
        "pen": (None, SPLINTER, SPLINTER)}


def harvest_end(path, kind, height=1.0):
    """The component and children that give the harvestable at `path` a burst and its remains
    when its body vanishes; `height` scales where the burst's high puffs hang."""
    remains, high, low = ENDS[kind]
    burst_at = path + "/Burst"
    spots = [((-0.5, 1.6 * height, 0.2), high, 1.3), ((0.55, 1.3 * height, -0.25), high, 1.1),
             ((0.3, 0.4, 0.5), low, 1.0), ((-0.35, 0.3, -0.45), low, 0.9)]
    puffs = [obj("Puff%d" % i, pos=list(p), scale=[0.2] * 3, comps=[mesh("hit_puff", color=list(c), castShadow=False)])
             for i, (p, c, _) in enumerate(spots)]
    burst = obj("Burst", active=False, comps=[
        comp("ObjectDisableScript", DisableTime=0.6),
        comp("AssignMultipleScaleOnStart", ScaleStart=[0.2] * 3, ScaleEnd=[1.2] * 3, OnEnableBool=True, speed=0.3,
             DelayFactor=0.05, SpeedType="OutBack", ObjToScale=["%s/Puff%d" % (burst_at, i) for i in range(len(spots))])],
        children=puffs)
    children = [burst]
    fields = dict(Body=path + "/Inner", Burst=burst_at)
    if remains:
        children.append(obj("Remains", active=False, comps=[mesh(remains[0], variant=remains[1])]))
        fields["Remains"] = path + "/Remains"
    return comp("HarvestEndEffect", **fields), children


# The moment a world is finished: over the exit's fade, a fanfare, a "World complete" banner that
# pops in and a ring of stars bursting out from behind it. It lives under the fade panel, which
# the exit shows, so it plays once, when the fade starts.
def world_complete():
    import math
    from content_json import rect, image, label
    at = "Canvas/FadePanel/WorldComplete"
    # Two arcs of stars, over and under the banner, clear of its ends and of a portrait screen's sides.
    angles = [a + side for side in (0, 180) for a in (30, 60, 90, 120, 150)]
    ends = [[round(320 * math.cos(math.radians(a)), 1), round(240 * math.sin(math.radians(a)), 1), 0] for a in angles]
    n = len(ends)
    stars = [obj("Star%d" % i, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)), image("star", preserveAspect=True)])
             for i in range(n)]
    banner = obj("Banner", scale=[0, 0, 0], comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 150)),
                                                    image("panel", (0.16, 0.11, 0.07, 0.92))], children=[
        obj("Title", comps=[rect((0, 0), (1, 1), (0, 0), (-180, 0)), label("World complete!", 44, (1, 0.86, 0.45, 1), wrap=False)]),
        obj("StarLeft", comps=[rect((0, 0.5), (0, 0.5), (54, 0), (76, 76)), image("star", preserveAspect=True)]),
        obj("StarRight", comps=[rect((1, 0.5), (1, 0.5), (-54, 0), (76, 76)), image("star", preserveAspect=True)])])
    return obj("WorldComplete", comps=[rect((0, 0), (1, 1)),
        comp("AudioSource", clip="world_complete", volume=0.9, playWhenEnabled=True),
        comp("AssignMultipleScaleOnStart", ScaleStart=[0, 0, 0], ScaleEnd=[1, 1, 1], ObjToScale=[at + "/Banner"],
             OnEnableBool=True, speed=0.45, initialDelay=0.1, SpeedType="OutBack")], children=[
        obj("Burst", comps=[rect((0, 0), (1, 1)),
            comp("AssignMultiplePosition", ObjToPosition=[ref(at + "/Burst/Star%d" % i, "ScreenRect") for i in range(n)],
                 PositionsStart=[[0, 0, 0]] * n, PositionsEnd=ends, OnEnableBool=True, speed=0.7, initialDelay=0.2,
                 SpeedType="OutCubic")], children=stars),
        banner])


# Each world's music and sound of place, looping under everything from the world's start; the
# player's sound switch silences them with the rest, and they hold while the game is away.
AMBIENCE = {"Tutorial": "ambience_meadow", "Orchard": "ambience_orchard", "Highlands": "ambience_highlands"}


def soundscape(world):
    return obj("Soundscape", children=[
        obj("Music", comps=[comp("AudioSource", clip="music", loop=True, volume=0.35, playWhenEnabled=True)]),
        obj("Ambience", comps=[comp("AudioSource", clip=AMBIENCE[world], loop=True, volume=0.35, playWhenEnabled=True)])])
