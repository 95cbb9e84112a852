# How the worlds look and sound beyond their layout: the visible end of what the player uses up.
from content_json import comp, obj, mesh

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
