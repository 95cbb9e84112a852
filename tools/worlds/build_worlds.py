# Writes the game's scenes: splash, loading and the three worlds (run: python3 tools/worlds/build_worlds.py).
# The worlds share their layout code here instead of repeating it in every scene file; each world
# names only its ground, its props and its number.
import copy, math, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_creatures
import world_economy
import world_features
import world_guide
import world_look
import world_stations
from content_json import comp, obj, ref, prefab, rect, landscape, image, label, mesh, write

# A hint shown at the top of the screen while its tutorial step is active; the text starts just
# right of the icon and shrinks a little when it would not fit. The "Hints" list below places the
# banners and gives them its width.
write('prefabs/HintBanner.json', obj("HintBanner", comps=[rect((0, 1), (1, 1), (0, 0), (0, 96), (0.5, 1)),
    image("panel", (0.16, 0.11, 0.07, 0.82))], children=[
    obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (48, 0), (64, 64)), image("hand", preserveAspect=True)]),
    obj("Label", comps=[rect((0, 0), (1, 1), (42, 0), (-112, -12)), label("Hint", 28, align=3, wrap=True, minFontSize=22)]),
]))

# The hints stand one under another in the top left corner, beside the counters' column and above
# the ground the character walks onto (three of them end a quarter of the screen down): across
# the screen in portrait, in a column left of the middle in landscape.
def hints_row(children):
    beside_counters = world_economy.COUNTER_WIDTH + 16 + 12
    return obj("Hints", comps=[rect((0, 1), (1, 1), (16, -16), (-16 - beside_counters, 0), (0, 1), keep_clear=True),
                               landscape((0, 1), (0, 1), (16, -16), (420, 0), (0, 1)),
                               comp("CounterRowLayout", RowSpacing=8, FillWidth=True)],
               children=children)

# A marker over a point in the world: an arrow pointing down at it.
write('prefabs/WorldMarker.json', obj("WorldMarker", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (90, 90), (0.5, 0)),
    comp("WorldPanel", worldOffset=[0, 3.2, 0])], children=[
    obj("Arrow", rot=[0, 0, 180], comps=[rect((0, 0), (1, 1)), image("arrow", (1, 0.85, 0.2, 1), preserveAspect=True)])]))

# The player's sound and vibration switches, small, in the bottom right corner (clear of the
# joystick, the counters and the hints in either orientation).
def settings_buttons():
    def switch(name, side, picture, operation):
        return obj(name, comps=[rect((side, 0.5), (side, 0.5), (0, 0), (64, 64), (side, 0.5)),
                                image("panel", (0.14, 0.09, 0.05, 0.72)),
                                comp("Button", bindings=[{"target": "Canvas/Settings", "component": "SettingsButtons",
                                                          "operation": operation}])],
                   children=[obj("Icon", comps=[rect((0, 0), (1, 1), (0, 0), (-14, -14)), image(picture, preserveAspect=True)])])
    return obj("Settings", comps=[rect((1, 0), (1, 0), (-16, 16), (140, 64), (1, 0), keep_clear=True),
        comp("SettingsButtons", SoundIcon=ref("Canvas/Settings/Sound/Icon", "IconImage"),
             VibrationIcon=ref("Canvas/Settings/Vibration/Icon", "IconImage"))],
        children=[switch("Sound", 0, "sound_on", "ToggleSound"), switch("Vibration", 1, "vibration_on", "ToggleVibration")])

def canvas_common():
    return [
        # Below the character in portrait; in landscape at the bottom left, where a thumb rests.
        obj("Joystick", comps=[comp("Joystick", anchor=[0.5, 0.8], landscapeAnchor=[0.14, 0.76], radius=120, deadZone=0.1,
                                    hitScale=1.6)]),
        settings_buttons(),
        obj("FadePanel", active=False, comps=[rect((0, 0), (1, 1), fit=False), image("white", (0.05, 0.03, 0.02, 0)),
            comp("FadePanelScript", FadeImage=ref("Canvas/FadePanel", "IconImage"))], children=[world_look.world_complete()]),
    ]


# Harvesting data: weapons (0 axe: shown with nothing in reach; 1 pickaxe: fallback for a weapon not
# owned; 2 hatchet for fruit trees; 3 sword: its level counts against creatures), harvestables, pops.
def asset(file, cls, name, **fields):
    write('data/%s.json' % file, {"class": cls, "name": name, "fields": fields})

def price(*items):
    names = {0: "Wood", 1: "Stone", 2: "Metal", 3: "Apple"}
    return {"weaponupgraderesources": [{"ResourceName": names[i], "ResourceID": i, "AmountRequired": a} for i, a in items]}

WEAPONS = [("Axe", "axe", 1, [price((0, 10)), price((0, 25), (1, 10)), price((0, 40), (1, 20), (2, 5))]),
           ("Pickaxe", "pickaxe", 1, [price((0, 15), (1, 10)), price((1, 9), (0, 4)), price((1, 25), (2, 8))]),
           ("Hatchet", "axe", 1, [price((0, 20), (3, 5))]),
           ("Sword", "sword", 1, [price((0, 20), (1, 10)), price((1, 25), (2, 8))])]
for i, (name, icon, start, ups) in enumerate(WEAPONS):
    asset("Weapon%s" % name, "WeaponData", "Weapon%s" % name, WeaponID=i, WeaponLevelSaveString="WeaponLevel",
          WeaponStartLevel=start, WeaponIcon=icon, weaponupgrades=ups)

HARVEST = {
    "Tree": dict(ResourceID=0, Health=12, HealthDetect=1, WeaponRequiredID=0, WeaponLevelRequired=1,
                 RegenerationCheck=True, RegenerateT_Delay=15.0, AfterHitRegenerate=2),
    "OldTree": dict(ResourceID=0, Health=24, HealthDetect=2, WeaponRequiredID=0, WeaponLevelRequired=1,
                    RegenerationCheck=False, RegenerateT_Delay=15.0, AfterHitRegenerate=2),
    "Rock": dict(ResourceID=1, Health=10, HealthDetect=1, WeaponRequiredID=1, WeaponLevelRequired=1,
                 RegenerationCheck=True, RegenerateT_Delay=20.0, AfterHitRegenerate=2),
    "Metal": dict(ResourceID=2, Health=10, HealthDetect=1, WeaponRequiredID=1, WeaponLevelRequired=2,
                  RegenerationCheck=True, RegenerateT_Delay=25.0, AfterHitRegenerate=2),
    "FruitTree": dict(ResourceID=3, Health=4, HealthDetect=1, WeaponRequiredID=2, WeaponLevelRequired=1,
                      RegenerationCheck=True, RegenerateT_Delay=20.0, AfterHitRegenerate=2),
}
for k, v in HARVEST.items():
    asset("Harvest%s" % k, "ResourcesHealthData", "Harvest%s" % k, **v)
asset("HarvestPop", "ScaleData", "HarvestPop", ScaleUp=[1.15, 1.3, 1.15], DefaultScale=[1, 1, 1], ScaleDuration=0.18)
asset("HarvestShake", "VibrationData", "HarvestShake", _time=0.12, _distance=0.06, _delayBetweenShakes=0.0)

# A harvestable: the tagged root with its solid box; "Inner" holds the stages (one shown at a time).
def harvestable(name, kind, pos, rot=0, data="Tree", stages=(2, 1, 0, 3), box=(0.9, 3, 0.9), store=None,
                onboarding=False, fruits=0, link=None, locked=False, cave_area=False):
    path = "Props/" + name
    stage_objs = [obj("Stage%d" % i, active=(i == 0), comps=[mesh(kind, variant=v)]) for i, v in enumerate(stages)]
    inner_children = list(stage_objs)
    fields = dict(vibrationdata="HarvestShake", resourcehealthdata="Harvest" + data,
                  BodyParts=["%s/Inner/Stage%d" % (path, i) for i in range(len(stages))],
                  InnerBody=path + "/Inner", boxcollider=ref(path, "BoxCollider"), scaledata="HarvestPop",
                  OnboardingCheck=onboarding, ResourcesNotCutCheck=locked, CaveAreaCheck=cave_area)
    if store: fields["ObjectDataStoreString"] = store
    if link: fields["AICharacter"] = link
    children = [obj("Inner", children=inner_children)]
    if fruits:
        places = [(math.cos(a) * 0.85, 1.9 + 0.35 * math.sin(a * 3), math.sin(a) * 0.85) for a in
                  [i * 2 * math.pi / 7 for i in range(7)]]
        children.append(obj("Places", children=[obj("P%d" % i, pos=[round(x, 2), round(y, 2), round(z, 2)])
                                                for i, (x, y, z) in enumerate(places)]))
        children.append(obj("Fruits", children=[obj("Fruit%d" % i, comps=[mesh("apple")]) for i in range(fruits)]))
        fields.update(AppleTreeRequired=True, AppleObject=["%s/Fruits/Fruit%d" % (path, i) for i in range(fruits)],
                      AppleTreePosition=["%s/Places/P%d" % (path, i) for i in range(len(places))])
    comps = [comp("BoxCollider", center=[0, box[1] / 2, 0], size=list(box)), comp("ResourcesHealthScript", **fields)]
    if kind in world_look.ENDS:
        end, end_children = world_look.harvest_end(path, kind)
        comps.append(end)
        children += end_children
    return obj(name, pos=list(pos), rot=[0, rot, 0], tag="Resources", comps=comps, children=children)

def rock(name, pos, rot=0):
    return harvestable(name, "rock", pos, rot=rot, data="Rock", stages=(0, 1, 2), box=(1.4, 1.2, 1.4))

def metal(name, pos, rot=0):
    return harvestable(name, "metal", pos, rot=rot, data="Metal", stages=(0, 1, 2), box=(1.6, 1.4, 1.6))

def weapon_models():
    return [obj(n, comps=[{"class": "MeshRenderer", "enabled": False, "fields": {"mesh": m}}]) for n, m, _, _ in WEAPONS]

# The player's reach: round the character as far as a creature stands when it bites (a creature
# strikes from closer than its stop distance, on any side, and the character never turns to it),
# reaching a little further ahead, where the character walks into trees and rocks.
REACH_HALF_WIDTH = world_creatures.STOP_DISTANCE
REACH_AHEAD = 1.9

def reach_box(name, drives):
    f = dict(CharacterWeapon=ref("Player", "CharacterWeaponScript"))
    if drives: f["CharacterAnimator"] = ref("Player", "CharacterAnimationScript")
    depth = REACH_HALF_WIDTH + REACH_AHEAD
    return obj(name, comps=[comp("BoxCollider", isTrigger=True, movesWithObject=True,
                                 center=[0, 1, round(REACH_AHEAD - depth / 2, 3)], size=[2 * REACH_HALF_WIDTH, 2, depth]),
                            comp("TreeGetTriggerScript", **f)])

def player(pos=(0, 0, 0)):
    return obj("Player", pos=list(pos), tag="Player", comps=[
        comp("CharacterController", center=[0, 0.9, 0], radius=0.4, height=1.8, stepOffset=0.3, slopeLimit=45, skinWidth=0.02),
        comp("Animator", controller="Player"),
        comp("CharacterAnimationScript", Anim=ref("Player", "Animator"), CharacterWeapon=ref("Player", "CharacterWeaponScript"),
             animationclass=[{"AnimationOverrider": "Strong", "AnimationStartValue": 100, "AnimationEndValue": 61},
                             {"AnimationOverrider": "Tired", "AnimationStartValue": 60, "AnimationEndValue": 31},
                             {"AnimationOverrider": "Weak", "AnimationStartValue": 30, "AnimationEndValue": 0}]),
        comp("CharacterWeaponScript",
             WeaponDetail=[{"WeaponName": n, "weapondata": "Weapon" + n, "WeaonObject": "Player/Weapons/" + n,
                            "WeaponTrail": "Player/WeaponTrail"} for n, _, _, _ in WEAPONS],
             HitParticlePosition="Player/HitPoint", WeaponMainObject="Player/Weapons", WeaponTrail="Player/WeaponTrail",
             treegettriggerscript=ref("Player/ReachTrigger", "TreeGetTriggerScript"),
             TriggerScript=ref("Player/HitTrigger", "TreeGetTriggerScript")),
        comp("HeldWeaponScript", CharacterMesh=ref("Player", "MeshRenderer"), WeaponMainObject="Player/Weapons"),
        # 2 m/s at full pace as by default, but a hungry character still walks at 0.8 (two fifths)
        # rather than crawl at a quarter: the walk back to the fire must not become the game.
        comp("CharacterMovementScript", CC=ref("Player", "CharacterController"), speed=1.2, MinimumSpeed=0.8,
             characteranimator=ref("Player", "CharacterAnimationScript"), VJoyStick=ref("Canvas/Joystick", "Joystick"),
             CameraObject="Player/CameraPoint", ParticleTargetPosition="Player/CollectPoint"),
        # Seen through whatever stands between it and the camera (a building, a roof, a tree), so
        # that the player never loses the character.
        mesh("player", silhouette=[0.25, 0.55, 1.0, 0.6]),
    ] + world_features.player_sound_parts()[0], children=world_features.player_sound_parts()[1] + [
        obj("CameraPoint", pos=[0, 1.0, 0]),
        obj("CollectPoint", pos=[0, 1.3, 0]),
        obj("Weapons", pos=[0.35, 1.0, 0.2], scale=[0, 0, 0], children=weapon_models()),
        obj("WeaponTrail", pos=[0, 1.1, 0.7], active=False),
        obj("HitPoint", pos=[0, 1.0, 1.1]),
        reach_box("ReachTrigger", True),
        reach_box("HitTrigger", False),
    ])

def camera(pos, look_at_env):
    return obj("Main Camera", pos=list(pos), rot=[52, 0, 0], comps=[
        comp("Camera", fieldOfView=50, nearClip=0.3, farClip=250, isMain=True),
        comp("CameraFollow", Player="Player", RotationSpeed=2.5, smoothSpeed=4,
             offset=[[0, 13, -9.5], [0, 15, -11], [0, 18, -13]], EnvironmentPosition=look_at_env, IndexValue=2),
    ])

# A slab of ground: drawn with `material` (tinted by `color`), walked on as `walk` (the footsteps'
# material; the drawn one when unset). `depth` deepens its sides for a raised terrace.
def ground(name, material, pos, size, y=0.0, walk=None, color=None, depth=1.0):
    kw = {"material": material}
    if color: kw["color"] = list(color)
    o = obj(name, pos=[pos[0], y, pos[1]], scale=[size[0], depth, size[1]], comps=[mesh("ground", **kw)])
    o["walk"] = walk or material
    return o

def solid(name, kind, pos, size, rot=0, variant=0, box=None, color=None):
    kw = {"variant": variant}
    if color: kw["color"] = color
    b = box or [size, 2.0, size]
    return obj(name, pos=list(pos), rot=[0, rot, 0], comps=[mesh(kind, **kw), comp("BoxCollider", center=[0, b[1] / 2, 0], size=b)])

def fence_ring(w, d, cz, step=4.0):
    items = []
    n = 0
    for x in frange(-w / 2, w / 2, step):
        for z in (cz - d / 2, cz + d / 2):
            items.append(obj("Fence%d" % n, pos=[x, 0, z], comps=[mesh("fence")])); n += 1
    for z in frange(cz - d / 2 + step, cz + d / 2 - step, step):
        for x in (-w / 2, w / 2):
            items.append(obj("Fence%d" % n, pos=[x, 0, z], rot=[0, 90, 0], comps=[mesh("fence")])); n += 1
    walls = [
        obj("WallSouth", pos=[0, 0, cz - d / 2], comps=[comp("BoxCollider", center=[0, 1, 0], size=[w, 2, 0.5])]),
        obj("WallNorth", pos=[0, 0, cz + d / 2], comps=[comp("BoxCollider", center=[0, 1, 0], size=[w, 2, 0.5])]),
        obj("WallWest", pos=[-w / 2, 0, cz], comps=[comp("BoxCollider", center=[0, 1, 0], size=[0.5, 2, d])]),
        obj("WallEast", pos=[w / 2, 0, cz], comps=[comp("BoxCollider", center=[0, 1, 0], size=[0.5, 2, d])]),
    ]
    return obj("Border", children=items + walls)

def frange(a, b, s):
    out = []; x = a
    while x <= b + 1e-6: out.append(round(x, 3)); x += s
    return out

# A world: the fenced field with its cave at the north end; `props` stand between. Returns the
# scene's objects, written by write_scene once nothing more is added.
def surface_of(grounds, extra=()):
    # The walkable surface under the ground slabs, each slab a patch of its material.
    patches = list(extra)
    for g in grounds:
        if "rotation" in g: continue  # a ramp brings its own patch
        (x, y, z), (w, _, d) = g["position"], g["scale"]
        patches.append((g["walk"], x - w / 2, z - d / 2, x + w / 2, z + d / 2, y, y))
    return world_features.ground_surface(patches)

def world(name, word, next_scene, grounds, props, hints, station, cave_z=44, cave_hits=(4, 3, 3), panels=(), patches=(),
          cliff_tint=None, cave_y=0.0):
    manager_comps = [comp("DelegateScript"), comp("UpdateScript"), comp("StaticVariableScript"),
        comp("GameControllerScript", Cam=ref("Main Camera", "Camera"), WordID=word, NextSceneName=next_scene,
             JoyStickObject="Canvas/Joystick", FadeOutPanel="Canvas/FadePanel",
             onboardingscript=ref("GameManager", "OnBoardingScript") if hints else None,
             Player="Player", StartPosition="StartPosition", WeaponUpgradeButton="Canvas/UpgradeButton")]
    if hints:
        manager_comps.append(comp("OnBoardingScript", onboarding=[{"OnBoardingObject": "Canvas/Hints/Step%d" % i} for i in range(7)]))
    station_prop, station_panel = world_features.upgrade_station(*station)
    cave, cave_counter = world_features.cave(cave_z, cave_hits, y=cave_y)
    props = [fence_ring(52, 72, 20)] + props + [station_prop, cave, world_features.cliffs(cave_z + 3, y=cave_y, tint=cliff_tint)]
    objects = [
        obj("GameManager", comps=manager_comps),
        camera((0, 14, -9.5), "CaveView"),
        player(),
        obj("StartPosition", pos=[0, 0, 0]),
        obj("CaveView", pos=[0, 1 + cave_y, cave_z - 3]),
        # The slabs are drawn; the surface is walked on and tells the footsteps its material; the
        # floor far below it catches anything that slips through.
        obj("Ground", children=grounds + [surface_of(grounds, patches),
            obj("Floor", pos=[0, -0.05, 20], comps=[comp("BoxCollider", center=[0, -0.5, 0], size=[80, 1, 100])])]),
        obj("Props", children=props),
        world_look.soundscape(name),
    ]
    canvas_children = [station_panel, cave_counter] + list(panels) + canvas_common() + [world_features.upgrade_button()]
    if hints:
        canvas_children.append(hints_row(world_guide.hints()))
    objects.append(obj("Canvas", children=canvas_children))
    # The economy of a world (catalogue, counts, pools, sound router, HUD) comes from its own module.
    world_economy.add_economy(objects, name)
    # What the counts are spent on: plots, stations, and the player's health.
    world_stations.add_stations(objects, name)
    for g in grounds: g.pop("walk", None)  # used up by the surface
    return objects

# A developer copy of a world seen from a fixed high camera, for looking at its layout whole.
def write_overview(name, objects):
    view = copy.deepcopy(objects)
    for i, o in enumerate(view):
        if o["name"] == "Main Camera":
            view[i] = obj("Main Camera", pos=[0, 50, 19], rot=[90, 0, 0],
                          comps=[comp("Camera", fieldOfView=76, nearClip=0.3, farClip=300, isMain=True)])
        if o["name"] == "Canvas":
            o["active"] = False  # the layout alone
        if o["name"] == "GameManager":
            # A world number of its own, so that it shares no stored key with the world it shows.
            for c in o["components"]:
                if c["class"] == "GameControllerScript": c["fields"]["WordID"] += 100
    write_scene(name + "Overview", view)

def write_scene(name, objects):
    def clean(o):  # the footstep material is the generator's note, not a field of the object
        o.pop("walk", None)
        for c in o.get("children", []): clean(c)
    for o in objects:
        clean(o)
        if o["name"] == "Canvas":  # the fade is drawn last, over hints, bars and panels alike
            o["children"].sort(key=lambda c: c.get("name") == "FadePanel")
    write('scenes/%s.json' % name, {"objects": objects})

# The first world, a meadow in three bands: the south meadow, a stream the first plot bridges, the
# north meadow with the metal and the upgrade station, and a fence whose gate a second plot opens
# onto the stone yard of the cave. The camera looks north, so what a new player meets next lies
# ahead, up the path: the boar left of it, the old oak just right of the start, the first plot, the
# fire by the path and the pen across it, the bridge, then the metal, the station and the gate
# beside the path beyond the stream. The boar's home is far enough from the plot and the fire (its
# chase reaches 6.5) that it leaves a player alone there. Helpers walk straight, so their seat at
# the fire lines up with the bridge and the gate on the way to the cave wall, and nothing stands
# between. Nothing to gather stands in reach of a pad, the fire's zone or the station's front.
# A tree stands in sight of the bridge's pad, for the wood the bridge asks.
tut_grounds = [ground("Meadow", "grass", (0, 20), (56, 76)),
               ground("Path", "path", (0, 7.5), (3.2, 25), 0.01),
               ground("PathNorth", "path", (0, 30.5), (3.2, 13), 0.01),
               ground("Beach", "sand", (-14, -6), (16, 10), 0.01),
               ground("CaveYard", "stone", (0, 42.5), (24, 9), 0.02)]
trees = [(-6, 6), (-8.5, 13.5), (12.5, 13.5), (11, 7), (-6, 18.5), (-12, 2.5), (13, 4), (-15.5, 13.5), (15, 9), (-3, -6), (5, -8)]
tut_props = [harvestable("Tree%d" % i, "tree", (x, 0, z), rot=i * 37 % 360, onboarding=True) for i, (x, z) in enumerate(trees)]
tut_props += [rock("Rock%d" % i, (x, 0, z), rot=i * 53 % 360) for i, (x, z) in
              enumerate([(5, 1.8), (-10, 15), (8.5, -5.5), (-6, -11), (17, 15), (-8.5, 27.5), (8.5, 32), (-13, 33), (13, 31)])]
tut_props.append(metal("MetalSpot", (-4.5, 0, 29)))
tut_props.append(metal("Metal1", (-17, 0, 27)))
tut_props += [harvestable("NorthTree%d" % i, "tree", (x, 0, z), rot=i * 41 % 360) for i, (x, z) in
              enumerate([(-10, 25), (11, 34), (18, 31), (-18, 35)])]
tut_props.append(harvestable("OldOak", "tree", (2.8, 0, -1.3), rot=20, data="OldTree", store="Tutorial OldOak gone",
                             onboarding=True))
tut_props += [harvestable("FruitTree%d" % i, "fruit_tree", (x, 0, z), rot=i * 41, data="FruitTree", stages=(0,), box=(1, 3, 1), fruits=4)
              for i, (x, z) in enumerate([(-10, -1), (-9, -7)])]
tut_props.append(harvestable("YardRock", "rock", (-7, 0, 41), data="Rock", stages=(0, 1, 2), box=(1.4, 1.2, 1.4),
                             onboarding=True, cave_area=True))
tut_props += [obj("Flower%d" % i, pos=[x, 0, z], rot=[0, i * 67 % 360, 0], comps=[mesh("bush")]) for i, (x, z) in
              enumerate([(-20, -10), (20, -12), (-22, 8), (22, 20), (-21, 30), (3, 25), (-3, 36), (20, 40), (-20, 42)])]
tut_bridge, tut_panels, tut_patches = world_features.stream_with_bridge("Tutorial", 5, 21.5, [(0, 6)], follows=["YardGate"])
tut_gate, gate_panels = world_features.fence_with_gate("Tutorial", 6, 38, [(1, 4), (2, 3)])
tut_props += tut_bridge + tut_gate
world_economy.write_assets_and_prefabs()
world_stations.write_assets_and_prefabs()
# The station faces the camera, so its trigger lies in front of the platform the player sees. The
# cave stands close behind the gate: from the gate's pad, where its hint turns to the wall, the
# wall shows below the hints (3 m further on, it would stand at the screen's top, under them).
tut = world("Tutorial", 1, "Orchard", tut_grounds, tut_props, True, ("UpgradeStationSpot", 1, "pickaxe", (4.5, 0, 28.5), 180),
            cave_z=44, panels=tut_panels + gate_panels, patches=tut_patches)
# The developer demo copies the first world before its guide is added: it plays without one.
world_economy.write_demo(tut)
world_creatures.write_assets()
world_creatures.add_creatures(tut, "Tutorial")
world_guide.add_tutorial_guide(tut)
write_scene("Tutorial", tut)
write_overview("Tutorial", tut)

# Splash and loading.
def ui_scene(name, manager_comp, extra):
    objects = [
        obj("Main Camera", pos=[0, 6, -10], rot=[25, 0, 0], comps=[comp("Camera", fieldOfView=50, isMain=True)]),
        obj("Ground", children=[ground("Meadow", "grass", (0, 10), (40, 40))]),
        obj("Scenery", children=[solid("Tree%d" % i, "tree", (x, 0, z), 1, rot=i * 40, variant=2) for i, (x, z) in
                                 enumerate([(-5, 4), (-3, 9), (4, 6), (6, 11), (-8, 12), (1, 14)])]),
        obj("Manager", comps=[manager_comp]),
        obj("Canvas", children=extra),
    ]
    write_scene(name, objects)

ui_scene("SplashScene", comp("SplashScript", SceneName="Loading", DelayTime=2.0), [
    obj("Shade", comps=[rect((0, 0), (1, 1), fit=False), image("white", (0.1, 0.06, 0.03, 0.35))]),
    obj("Title", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 160), (640, 200)), label("Acre", 150, (1, 0.86, 0.45, 1))]),
    obj("Tagline", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 20), (640, 80)), label("gather  ·  build  ·  explore", 40)]),
])
# The loading scene resumes only these; any other stored scene name opens the first world.
ui_scene("Loading", comp("Loading", FillBar=ref("Canvas/Bar/Fill", "IconImage"), Worlds=["Tutorial", "Orchard", "Highlands"]), [
    obj("Shade", comps=[rect((0, 0), (1, 1), fit=False), image("white", (0.1, 0.06, 0.03, 0.45))]),
    obj("Title", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 200), (640, 140)), label("Acre", 110, (1, 0.86, 0.45, 1))]),
    obj("Bar", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -40), (520, 56)), image("bar", (0.16, 0.11, 0.07, 0.9))], children=[
        obj("Fill", comps=[rect((0, 0), (1, 1), (0, 0), (-12, -12)), image("bar", (1, 0.72, 0.2, 1), fillMethod=1, fillAmount=0)])]),
    obj("Label", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -110), (520, 60)), label("Loading…", 36)]),
])

# The second world, an orchard: rows of fruit trees (food) between crop fields, woods at the
# sides for timber, a brook the first plot bridges and the fenced cave yard behind the fields.
def field(name, x, z, w, d):
    # Tilled soil with rows of crops.
    rows = [obj("Crop%d_%d" % (r, c), pos=[x - w / 2 + 1 + c * 1.6, 0.02, z - d / 2 + 0.8 + r * 1.6], rot=[0, (r * 7 + c * 13) * 11 % 360, 0],
                scale=[0.7, 0.6, 0.7], comps=[mesh("bush", castShadow=False)])
            for r in range(int(d / 1.6)) for c in range(int(w / 1.6))]
    return ground(name, "path", (x, z), (w, d), 0.012, color=(0.82, 0.62, 0.45, 1)), obj(name + "Crops", children=rows)

orch_fields = [field("FieldWest%d" % i, -12, z, 8, 6) for i, z in enumerate([-6, 4, 30])] + \
              [field("FieldEast%d" % i, 12, z, 8, 6) for i, z in enumerate([-4, 6, 28])]
orch_grounds = [ground("Meadow", "grass", (0, 20), (56, 76), color=(0.92, 1.0, 0.85, 1)),
                ground("Lane", "sand", (0, 7), (3.6, 24), 0.01), ground("LaneNorth", "sand", (0, 30), (3.6, 14), 0.01),
                ground("Yard", "stone", (0, 45), (22, 10), 0.02)] + [f[0] for f in orch_fields]
orch_props = [f[1] for f in orch_fields]
# The east tree of the first row would stand in the fire place.
orchard_rows = [(x, z) for z in (1, 9, 24, 33) for x in (-5.5, 5.5) if (x, z) != (5.5, 1)] + \
               [(-20, 14), (20, 16), (-19, 36), (20, 33.5)]
orch_props += [harvestable("FruitTree%d" % i, "fruit_tree", (x, 0, z), rot=i * 29, data="FruitTree", stages=(0,), box=(1, 3, 1), fruits=4)
               for i, (x, z) in enumerate(orchard_rows)]
orch_props += [harvestable("Tree%d" % i, "tree", (x, 0, z), rot=i * 61) for i, (x, z) in
               enumerate([(-21, -10), (-17, -12), (21, -8), (17, -13), (-22, 2), (22, 4), (-20, 26), (21, 26)])]
orch_props += [rock("Rock%d" % i, (x, 0, z), rot=i * 53 % 360) for i, (x, z) in
               enumerate([(-8, -12), (9, -11), (-17, 20), (16, 22), (-9, 37), (10, 38)])]
orch_props.append(harvestable("OldOak", "tree", (-3, 0, 3), rot=70, data="OldTree", store="Orchard OldOak gone"))
orch_props += [metal("MetalSpot", (-14, 0, 35)), metal("Metal1", (11, 0, 33.5))]
orch_bridge, orch_panels, orch_patches = world_features.stream_with_bridge("Orchard", 24, 18, [(0, 6), (1, 4)], follows=["YardGate"])
orch_gate, orch_gate_panels = world_features.fence_with_gate("Orchard", 25, 40, [(0, 6), (2, 4)])
orch_props += orch_bridge + orch_gate
orch = world("Orchard", 2, "Highlands", orch_grounds, orch_props, False, ("UpgradeStation", 0, "axe", (-11.5, 0, 13), 180),
                             cave_z=48, panels=orch_panels + orch_gate_panels, patches=orch_patches)
world_creatures.add_creatures(orch, "Orchard")
world_guide.add_way_guide(orch, "Orchard")
write_scene("Orchard", orch)
write_overview("Orchard", orch)

# The third world, the highlands: bare rocky slopes, scree and thin alpine grass, rocks and metal
# everywhere, a few pines; a ramp climbs to the terrace of the cave, behind a gate that only the
# deep metal pays, which needs the pickaxe raised once more.
H = 1.5   # the terrace's height
asset("HarvestDeepMetal", "ResourcesHealthData", "HarvestDeepMetal", ResourceID=2, Health=10, HealthDetect=2,
      WeaponRequiredID=1, WeaponLevelRequired=3, RegenerationCheck=True, RegenerateT_Delay=25.0, AfterHitRegenerate=2)
ramp_len = math.hypot(6.0, H)
# The palette keeps the grey rocks and metal readable: khaki upland turf, rust-red scree, green
# alpine meadows, a pale trail and a darker olive terrace, so that no rock stands on grey.
HIGH_TURF, HIGH_SCREE, HIGH_ALPINE = (0.66, 0.76, 0.56, 1), (0.8, 0.62, 0.55, 1), (0.8, 0.88, 0.75, 1)
high_grounds = [ground("Slope", "sand", (0, 10), (56, 52), walk="stone", color=HIGH_TURF),
                ground("Scree", "path", (-12, 10), (14, 16), 0.01, walk="stone", color=HIGH_SCREE),
                ground("ScreeEast", "path", (14, 24), (12, 12), 0.01, walk="stone", color=HIGH_SCREE),
                ground("Alpine", "grass", (10, -6), (16, 12), 0.01, color=HIGH_ALPINE),
                ground("AlpineWest", "grass", (-16, 26), (12, 8), 0.01, color=HIGH_ALPINE),
                ground("Trail", "path", (0, 8), (3.2, 30), 0.012, walk="sand", color=(1.0, 0.97, 0.9, 1)),
                ground("Terrace", "sand", (0, 46.5), (56, 21), H, walk="stone", color=(0.58, 0.64, 0.46, 1), depth=H / 0.3),
                ground("TerraceYard", "stone", (0, 46), (20, 10), H + 0.02)]
ramp = obj("Ramp", pos=[0, H / 2, 33], rot=[-math.degrees(math.atan2(H, 6.0)), 0, 0], scale=[6, 1, ramp_len],
           comps=[mesh("ground", material="stone")])
ramp["walk"] = "stone"
high_grounds.append(ramp)
high_patches = [("stone", -3, 30, 3, 36, 0.0, H)]
# The terrace is held up by its walkable surface alone: its edge stops a walker below.
high_props = []
high_props += [rock("Rock%d" % i, (x, 0, z), rot=i * 47) for i, (x, z) in
               enumerate([(-5, 6), (5, 9), (-7, 14), (8, 19), (-6, 24), (6.5, 24.5), (-16, 0), (18, 8), (-20, 16), (20, 20)])]
high_props += [metal("Metal%d" % i, (x, 0, z), rot=i * 71) for i, (x, z) in enumerate([(-11, 12), (12, 24), (-18, 2), (12, -3)])]
high_props += [harvestable("DeepMetal%d" % i, "metal", (x, 0, z), rot=i * 59, data="DeepMetal", stages=(0, 1, 2), box=(1.6, 1.4, 1.6))
               for i, (x, z) in enumerate([(-7.5, 29), (21, 29), (-22, -10)])]
high_props += [harvestable("Pine%d" % i, "pine", (x, 0, z), rot=i * 33) for i, (x, z) in
               enumerate([(4, 3), (-17, 21), (9, -10), (15, -4), (-22, 22), (22, 14)])]
high_props += [obj("Boulder%d" % i, pos=[x, 0, z], rot=[0, i * 83 % 360, 0], scale=[s, s, s], comps=[mesh("rock", variant=0),
               comp("BoxCollider", center=[0, 0.5 * s, 0], size=[1.2 * s, s, 1.2 * s])]) for i, (x, z, s) in
               enumerate([(-23, 0, 2.2), (23, -12, 2.5), (-23, 20, 2.0), (24, 30, 2.4), (-10, -14, 1.8), (12, 33, 1.6), (-12, 33, 1.7)])]
# Boulders along the terrace's edge, either side of the ramp.
high_props += [obj("Edge%d" % i, pos=[x, 0, 36.3], rot=[0, i * 71 % 360, 0], scale=[1.6, 1.5, 1.4], comps=[mesh("rock", variant=0)])
               for i, x in enumerate([-24, -20, -16.5, -12, -8, -4.6, 4.6, 8, 12, 16.5, 20, 24])]
high_props.append(harvestable("OldPine", "pine", (-2, 0, 4), rot=10, data="OldTree", store="Highlands OldPine gone"))
high_gate, high_gate_panels = world_features.fence_with_gate("Highlands", 34, 30, [(2, 6), (1, 8)], locked=False)
high_props += high_gate
high = world("Highlands", 3, "Tutorial", high_grounds, high_props, False, ("UpgradeStation", 1, "pickaxe", (-10, 0, 21), 180),
                               cave_z=48, cave_y=H, cave_hits=(5, 4, 4, 3, 3), panels=high_gate_panels, patches=high_patches,
                               cliff_tint=(0.8, 0.82, 0.95, 1))
world_creatures.add_creatures(high, "Highlands")
world_guide.add_way_guide(high, "Highlands")
write_scene("Highlands", high)
write_overview("Highlands", high)
__import__("build_gameplay").write_scene()  # the level frame, in its own module
print("ok")
