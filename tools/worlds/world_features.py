# The parts every world ends with, and what the player needs to feel its ground: the walkable
# surface with its materials, the player's footsteps, the weapon upgrade station and the cave
# with its wall, path and gate.
from content_json import comp, obj, ref, rect, landscape, image, label, mesh

GROUND_LAYER = 8

# Footstep clips by ground material; the sandy path sounds like sand.
STEPS = {"grass": ["step_grass", "step_grass_2"], "sand": ["step_sand", "step_sand_2"],
         "path": ["step_sand", "step_sand_2"], "stone": ["step_stone", "step_stone_2"],
         "wood": ["step_wood", "step_wood_2"]}


# The walkable surface: one triangle mesh on the ground layer, a sub-mesh per material.
# Each patch is (material, x0, z0, x1, z1, y0, y1): y0 at z0 rising to y1 at z1 makes a ramp.
def ground_surface(patches):
    vertices, triangles, subs = [], [], []
    for material in dict.fromkeys(p[0] for p in patches):
        start = len(triangles)
        for m, x0, z0, x1, z1, y0, y1 in patches:
            if m != material: continue
            v = len(vertices)
            vertices += [[x0, y0, z0], [x0, y1, z1], [x1, y1, z1], [x1, y0, z0]]
            triangles += [v, v + 1, v + 2, v, v + 2, v + 3]
        subs.append({"material": material, "start": start, "count": len(triangles) - start})
    return obj("Surface", layer=GROUND_LAYER, comps=[
        comp("MeshCollider", mesh={"vertices": vertices, "triangles": triangles, "subMeshes": subs})])


# The ground marking of a place to stand in (a plot's buy pad, a fire, an upgrade station): a
# light patch the size of its trigger with a bright rim, the same everywhere, so a player learns
# once that such a patch does something. `height` lifts it over a model's own floor.
# A price over a place in the world hides rather than stand farther than this (canvas units) from
# its place to keep clear of the HUD: farther off, it would not read as belonging there.
PANEL_REACH = 110
# The look of what a place in the world asks or gives (prices, the fire's conversion, the hits the
# cave wall still takes): a light sign with dark writing, unlike the HUD's dark counters.
SIGN_COLOR, SIGN_TEXT = (0.98, 0.93, 0.8, 0.95), (0.32, 0.19, 0.08, 1)


def zone_marking(width, depth, height=0.03, at=(0, 0)):
    rim, color, edge = 0.16, [1, 0.93, 0.6, 0.3], [1, 0.84, 0.3, 0.95]
    flat = lambda n, x, z, w, d, c: obj(n, pos=[x, 0, z], scale=[w, 0.02, d],
                                        comps=[mesh("ground", material="path", color=c, castShadow=False)])
    return obj("Zone", pos=[at[0], height, at[1]], children=[
        flat("Fill", 0, 0, width, depth, color),
        flat("RimSouth", 0, -(depth - rim) / 2, width, rim, edge), flat("RimNorth", 0, (depth - rim) / 2, width, rim, edge),
        flat("RimWest", -(width - rim) / 2, 0, rim, depth - 2 * rim, edge),
        flat("RimEast", (width - rim) / 2, 0, rim, depth - 2 * rim, edge)])


def player_sound_parts():
    comps = [
        comp("CharacterSoundScript",
             footstepsoundclass=[{"MaterialName": m, "FootSoundList": clips} for m, clips in STEPS.items()],
             FootStep1audioSource=ref("Player/Foot1", "AudioSource"), FootStep2audioSource=ref("Player/Foot2", "AudioSource"),
             ResourceAudioSource=ref("Player/Mouth", "AudioSource"),
             resourcesound=[{"ResourceID": 3, "audioclip": ["eat"]}, {"ResourceID": 4, "audioclip": ["eat"]},
                            {"ResourceID": 5, "audioclip": ["eat"]}]),
        comp("CharacterFootStepScript", layermask=1 << GROUND_LAYER,
             chracterSoundScript=ref("Player", "CharacterSoundScript")),
    ]
    children = [obj("Foot1", comps=[comp("AudioSource", volume=0.5)]), obj("Foot2", comps=[comp("AudioSource", volume=0.5)]),
                obj("Mouth", comps=[comp("AudioSource", volume=0.8)])]
    return comps, children


# An upgrade station for `weapon` (its number in the player's list) at `pos`, facing the player
# from its front (local +z). Returns the prop and its price panel for the canvas.
def upgrade_station(name, weapon, weapon_mesh, pos, rot=0):
    path = "Props/" + name
    panel = "Canvas/%sPanel" % name
    prop = obj(name, pos=list(pos), rot=[0, rot, 0], comps=[
        mesh("upgrade_station"), comp("BoxCollider", center=[0, 1.2, -0.4], size=[3.0, 2.4, 1.6])], children=[
        # The marking covers the part of the trigger in front of the platform.
        obj("Trigger", tag="WeaponUpgradeBuilding", pos=[0, 0, 1.8], children=[zone_marking(3.4, 1.6, at=(0, 0.3))], comps=[
            comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[3.4, 2, 2.2]),
            comp("WeaponUpgradeBuildingScript", WeaponBuildingID=weapon, CanvasObject=panel,
                 WeaponIcon=ref(panel + "/Weapon", "IconImage"), ResourcesParent=ref(panel + "/Rows", "ScreenRect"),
                 RequiredResourceObject=panel + "/RowTemplate", TotalSpawn=4, WeaponEffectObject=path + "/Effect",
                 TriggerBoxCollider=ref(path + "/Trigger", "BoxCollider"))]),
        obj("Effect", pos=[0, 3.3, 0], active=False, comps=[
            comp("WeaponScaleUpScript", WeaponObject=path + "/Effect/Model", ParticleObject=path + "/Effect/Sparkles",
                 DefaultScale=[3, 3, 3], ScaleUp=[4.2, 4.2, 4.2], ScaleDownDuration=0.6)], children=[
            obj("Model", scale=[0, 0, 0], comps=[comp("RotateScript", RotValue=[0, 4, 0]), mesh(weapon_mesh, castShadow=False)]),
            obj("Sparkles", active=False, scale=[2.2, 2.2, 2.2], comps=[mesh("hit_puff", color=[1, 0.9, 0.4, 1], castShadow=False)]),
        ]),
    ])
    row = obj("RowTemplate", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 60)),
        comp("WeaponRequiredResourceScript", ResourceIcon=ref(panel + "/RowTemplate/Icon", "IconImage"),
             ResourceAmount=ref(panel + "/RowTemplate/Amount", "TextLabel"))], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (32, 0), (50, 50)), image("wood", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (30, 0), (-64, 0)), label("0", 38, wrap=False)]),
    ])
    # Left of the station and below the hints, so that it stays on a portrait screen.
    ui = obj(name + "Panel", comps=[rect((0.5, 0.5), (0.5, 0.5), (-190, -130), (340, 150), (0.5, 0)),
        comp("WorldPanel", target=path, worldOffset=[0, 2.4, 0]), image("panel", (0.14, 0.09, 0.05, 0.85))], children=[
        obj("Title", comps=[rect((0, 1), (1, 1), (40, -34), (-90, 50)), label("Upgrade", 34, (1, 0.86, 0.45, 1), wrap=False)]),
        obj("Weapon", comps=[rect((0, 1), (0, 1), (48, -36), (64, 64)), image(weapon_mesh, preserveAspect=True)]),
        obj("Rows", comps=[rect((0, 0), (1, 0), (0, 84), (-20, 70), (0.5, 1)),
                           comp("CounterRowLayout", Spacing=8, RowSpacing=6, PerRow=2)]),
        row,
    ])
    return prop, ui


# Just above the joystick in portrait (its shadow reaches 134 units from the centre, which stands
# a fifth of the safe area up); in landscape at the bottom, left of the settings, below the
# counters' column however long it grows.
# Pressed while the price is not all held, it shakes, sounds "not yet" and says what to do.
def upgrade_button():
    at = "Canvas/UpgradeButton"
    return obj("UpgradeButton", active=False, comps=[rect((0.5, 0.2), (0.5, 0.2), (0, 150), (300, 100), (0.5, 0), keep_clear=True),
        landscape((1, 0), (1, 0), (-172, 16), (300, 100), (1, 0)),
        image("panel", (0.3, 0.62, 0.25, 0.95)),
        comp("Button", bindings=[{"target": "GameManager", "component": "GameControllerScript",
                                  "operation": "UpgradeWeaponFunction"}],
             refusedBindings=[{"target": at, "component": "ButtonRefusalFeedback", "operation": "Refuse"}]),
        comp("ButtonRefusalFeedback", Shaken=ref(at, "ScreenRect"), Note=at + "/Note", Sound=ref(at, "AudioSource")),
        comp("AudioSource", clip="refuse", volume=0.8)],
        children=[
        obj("Label", comps=[rect((0, 0), (1, 1)), label("UPGRADE", 40, wrap=False)]),
        # Over the button itself, so that it takes no room of its own on any screen.
        obj("Note", active=False, comps=[rect((0, 0), (1, 1)), image("panel", (0.55, 0.14, 0.08, 1)),
            label("Gather the red ones first", 30, wrap=True),
            comp("AutoHideScript", HideTime=1.8)])])


# The cave at z, mouth towards the player: arch, a wall of stones (hits each), the counter over
# it, the entry trigger, the path inside and the gate to the next world.
def cave(z, hits=(4, 3, 3), gate_offset=0.2, y=0.0):
    stones = []
    spots = [(-0.95, 0, 0), (0.95, 0, 0), (0, 0.95, 0), (-1.9, 0, 0.15), (1.9, 0, 0.15)]
    for i, h in enumerate(hits):
        # Not y: that is the cave's own height.
        sx, sy, dz = spots[i]
        stones.append(obj("Stone%d" % i, pos=[sx, sy, -1.0 + dz], rot=[0, 180 + 17 * i, 0], comps=[mesh("wall_stone")]))
    root = "Props/Main_Cave"
    cave_obj = obj("Main_Cave", pos=[0, y, z], tag="Resources", comps=[
        comp("BoxCollider", center=[0, 1.5, -1.0], size=[4.4, 3, 1.2]),
        comp("CaveScript", CounterCanvas="Canvas/CaveCounter", CounterText=ref("Canvas/CaveCounter/Count", "TextLabel"),
             cavestonescript=[{"CaveStoneObject": root + "/Stone%d" % i, "TotalHitRequired": h} for i, h in enumerate(hits)],
             GoInsideTheCave=[root + "/Path/P%d" % i for i in range(3)], EnterTrigger=root + "/Entry",
             boxcollider=ref(root, "BoxCollider"), ResourceID=1, StoneFallClip="wall_crumble")],
        children=stones + [
            obj("Arch", rot=[0, 180, 0], scale=[1.5, 1.5, 1.5], comps=[mesh("cave_arch")]),
            # The rock round the mouth is solid; the mouth itself is not, so the path leads in.
            obj("RockLeft", pos=[-3.6, 0, 0.4], comps=[comp("BoxCollider", center=[0, 2, 0], size=[3.0, 4, 2])]),
            obj("RockRight", pos=[3.6, 0, 0.4], comps=[comp("BoxCollider", center=[0, 2, 0], size=[3.0, 4, 2])]),
            obj("Back", pos=[0, 0, 2.6], comps=[comp("BoxCollider", center=[0, 2, 0], size=[4.5, 4, 1])]),
            # Reaches up to the wall, so that a player who broke it stands inside when it opens.
            obj("Entry", tag="EndTrigger", pos=[0, 0, -2.6], comps=[
                comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[4.4, 2, 2.8]),
                comp("EndTriggerScript", cavescript=ref(root, "CaveScript"))]),
            obj("Path", children=[obj("P0", pos=[0, 0, -2.2]), obj("P1", pos=[0, 0, -0.6]), obj("P2", pos=[0, 0, 1.4])]),
            obj("Gate", tag="MovetoNextWorld", pos=[0, 0, gate_offset], comps=[
                mesh("gate"), comp("BoxCollider", isTrigger=True, center=[0, 1, 0.8], size=[3, 2, 1.2])]),
        ])
    counter = obj("CaveCounter", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 80), (0.5, 0)),
        comp("WorldPanel", target=root, worldOffset=[2.9, 1.0, -1.8], maxMove=PANEL_REACH), image("panel", SIGN_COLOR)], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (38, 0), (54, 54)), image("pickaxe", preserveAspect=True)]),
        obj("Count", comps=[rect((0, 0), (1, 1), (30, 0), (-70, 0)), label("0", 42, SIGN_TEXT, outline=0, wrap=False)])])
    return cave_obj, counter


NAMES = {0: "Wood", 1: "Stone", 2: "Metal", 3: "Apple", 4: "RawMeat", 5: "CookedMeat"}


# One requirement row over a plot: icon and what is still owed.
def ground_requirement_prefab():
    return obj("GroundRequirement", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 60)),
        comp("GroundRequiredScript", AmountText=ref("Amount", "TextLabel"), Icon=ref("Icon", "IconImage"),
             DefaultScaleValue=[1, 1, 1], ScaleUpValue=[1.2, 1.2, 1.2])], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (32, 0), (50, 50)), image("wood", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (30, 0), (-64, 0)), label("0", 38, wrap=False)])])


# A buyable plot: standing on its marker pays `price` [(resource, amount)]; when paid, `built`
# (the objects it opens: a bridge, a gap in a fence) pops in and `blocks` (the solid boxes that
# kept the way shut) go. `follows` names plots that become buyable after this one.
def plot(world, gid, name, pos, price, built, blocks, follows=(), locked=False, marker=(4.0, 4.0), rot=0, buy_offset=(0, 0)):
    path = "Props/" + name
    cost = "Canvas/%sCost" % name
    fields = dict(GroundID=gid, StopCollider=path + "/Blocks", GroundObject=path + "/Built", scaledata="HarvestPop",
                  GhostObject=path + "/Ghost", BuyTrigger=path + "/Buy", RequiredDataParent=ref(cost, "ScreenRect"),
                  requireddata=[{"ResourceID": r, "ResourceName": NAMES[r], "RequiredAmount": a,
                                 "AmountStoreString": "%s %s owed" % (world, name)} for r, a in price],
                  NextGroundObjects=["Props/" + f for f in follows],
                  GroundUnlockStringSave="%s %s open" % (world, name), TotalTickRequiredToUnlock=1 if locked else 0)
    prop = obj(name, pos=list(pos), rot=[0, rot, 0], comps=[comp("GroundBuildScript", **fields)], children=[
        obj("Built", children=built),
        obj("Ghost", children=ghost_of(built)),
        obj("Blocks", children=blocks),
        obj("Buy", tag="GroundTrigger", pos=[buy_offset[0], 0.02, buy_offset[1]], comps=[mesh("plot", variant=1),
            comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[marker[0], 2, marker[1]]),
            comp("GroundTriggerScript", groundbuildscript=ref(path, "GroundBuildScript"),
                 ParticleMovePointsList=[{"ParticleMovePoints": [path + "/Buy/From", path + "/Buy/To"]}])], children=[
            obj("From", pos=[0, 1.3, -1]), obj("To", pos=[0, 0.3, 0]), zone_marking(marker[0], marker[1], 0.08)]),
    ])
    panel = obj(name + "Cost", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (320, 70), (0.5, 0)),
        comp("WorldPanel", target=path + "/Buy", worldOffset=[0, 2.8, 1.0], maxMove=PANEL_REACH),
        comp("CounterRowLayout", Spacing=8, RowSpacing=6, PerRow=2)])
    return prop, panel


# See-through copies of what a plot builds, shown while the player stands on it.
def ghost_of(built):
    import copy
    out = copy.deepcopy(built)
    def fade(o):
        o["components"] = [dict(c, fields=dict(c["fields"], color=[0.6, 0.85, 1.0, 0.45], castShadow=False))
                           for c in o.get("components", []) if c["class"] == "MeshRenderer"]
        for ch in o.get("children", []): fade(ch)
    for o in out: fade(o)
    return out


def block(name, pos, size):
    return obj(name, pos=list(pos), comps=[comp("BoxCollider", center=[0, 1, 0], size=list(size))])


# A stream across the field at z (width along z), with a plot at the south bank whose bridge
# opens the way; returns the props, the canvas panels and the surface patch of the bridge.
def stream_with_bridge(world, gid, z, price, width=3.0, half=26.0, follows=(), locked=False, bridge_x=0.0):
    water_slab = obj("Stream", pos=[0, 0.015, z], scale=[2 * half, 1, width],
                     comps=[mesh("ground", material="water", castShadow=False)])
    banks = [obj("BankWest", pos=[(-half + bridge_x - 1.6) / 2, 0, z - width / 2],
                 comps=[comp("BoxCollider", center=[0, 1, width / 2], size=[half + bridge_x - 1.6, 2, width])]),
             obj("BankEast", pos=[(half + bridge_x + 1.6) / 2, 0, z - width / 2],
                 comps=[comp("BoxCollider", center=[0, 1, width / 2], size=[half - bridge_x - 1.6, 2, width])])]
    planks = [obj("Deck", pos=[0, 0.03, 0], scale=[3.2, 1, width + 1.6], comps=[mesh("ground", material="wood")]),
              obj("RailWest", pos=[-1.6, 0, 0], rot=[0, 90, 0], comps=[mesh("fence"),
                  comp("BoxCollider", center=[0, 0.5, 0], size=[width + 1.6, 1, 0.2])]),
              obj("RailEast", pos=[1.6, 0, 0], rot=[0, 90, 0], comps=[mesh("fence"),
                  comp("BoxCollider", center=[0, 0.5, 0], size=[width + 1.6, 1, 0.2])])] + crossing_ends(width / 2 + 1.1)
    prop, panel = plot(world, gid, "Bridge", (bridge_x, 0, z), price, planks,
                       [block("Gap", (0, 0, -width / 2), (3.2, 2, width))], follows=follows, locked=locked,
                       marker=(4, 4), buy_offset=(0, -(width / 2 + 2.4)))
    patch = ("wood", bridge_x - 1.6, z - width / 2 - 0.8, bridge_x + 1.6, z + width / 2 + 0.8, 0.03, 0.03)
    return [water_slab, obj("Banks", children=banks), prop], [panel], [patch]


# Where the way over a bridge or through a gate begins on either side (south, north), `reach` from
# its middle: the guide's arrow leads there when what it points at lies across.
def crossing_ends(reach):
    return [obj("SouthEnd", pos=[0, 0, -reach]), obj("NorthEnd", pos=[0, 0, reach])]


# A fence across the field at z with a gate in the middle that a plot opens.
def fence_with_gate(world, gid, z, price, half=26.0, follows=(), locked=True, gate_x=0.0):
    items = []
    x = -half + 2
    n = 0
    while x <= half - 2:
        if abs(x - gate_x) > 2.5:
            items.append(obj("Fence%d" % n, pos=[x, 0, z], comps=[mesh("fence")])); n += 1
        x += 4
    walls = [obj("WallWest", pos=[(-half + gate_x - 2) / 2, 0, z], comps=[comp("BoxCollider", center=[0, 1, 0], size=[half + gate_x - 2, 2, 0.5])]),
             obj("WallEast", pos=[(half + gate_x + 2) / 2, 0, z], comps=[comp("BoxCollider", center=[0, 1, 0], size=[half - gate_x - 2, 2, 0.5])])]
    shut = [obj("Shut", pos=[0, 0, 0], comps=[mesh("gate"), comp("BoxCollider", center=[0, 1, 0], size=[4, 2, 0.5])])]
    posts = [obj("PostWest", pos=[-2.2, 0, 0], comps=[mesh("fence")]), obj("PostEast", pos=[2.2, 0, 0], comps=[mesh("fence")])]
    posts += crossing_ends(1.5)
    prop, panel = plot(world, gid, "YardGate", (gate_x, 0, z), price, posts, shut, follows=follows, locked=locked,
                       marker=(4, 4), buy_offset=(0, -3.2))
    return [obj("YardFence", children=items + walls), prop], [panel]


# Rock cliffs along the north edge behind the cave: the world ends there.
def cliffs(z, half=26.0, gap=5.0, tint=None, y=0.0):
    items = []
    x = -half
    n = 0
    while x <= half:
        if abs(x) > gap:
            s = 2.6 + (n * 37 % 10) / 10.0
            kw = {"variant": 0}
            if tint: kw["color"] = list(tint)
            items.append(obj("Cliff%d" % n, pos=[x, y, z + (n % 3) * 0.8], rot=[0, n * 47 % 360, 0], scale=[s, s * 1.3, s],
                             comps=[mesh("rock", **kw)])); n += 1
        x += 3.2
    items.append(obj("CliffWall", pos=[0, y, z + 1], comps=[comp("BoxCollider", center=[0, 2, 0], size=[2 * half, 4, 3])]))
    return obj("Cliffs", children=items)
