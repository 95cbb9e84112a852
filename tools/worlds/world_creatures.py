# The animals and the helpers of each world: wild creatures that chase, strike and drop their meat,
# and helpers held in pens, each with a seat at the world's fire and a place at the cave wall.
# add_creatures(objects, world) puts them into a world's objects once its stations and cave exist.
from content_json import comp, obj, ref, rect, image, mesh, write
import world_look

RAW_MEAT = 4
SWORD = 3  # the weapon the player draws against creatures
# A creature strikes once the player is nearer than this; the player's reach covers it all round.
STOP_DISTANCE = 1.6

# name, (x, z), regenerates, guarded by a pen (locked until it is broken), and the return delay after
# death where the world wants its own. The first world's boar lives by the path and its piglet among
# the trees a new player chops: back after 14 s they caught the player at every trip along the path
# and at every tree, so there they stay away longer.
CREATURES = {
    "Tutorial": [("Boar", (-4, 8.5), True, False, 40.0), ("Piglet", (12, 10), True, False, 40.0)],
    "Orchard": [("Boar", (-3, -10), True, False), ("OldBoar", (15, 24), False, False)],
    "Highlands": [("Ram", (9, 4), True, False), ("PennedRam", (-14, 6), True, True)],
}
# name, (x, z) of the pen; each world's helpers sit at its first station
HELPERS = {
    "Tutorial": [("Helper1", (-6.5, 10.5))],
    "Orchard": [("Helper1", (-18, 7)), ("Helper2", (15, 13))],
    "Highlands": [("Helper1", (-16, 14)), ("Helper2", (12, 14))],
}

# (health, strike damage index, return delay after death)
CREATURE_KIND = {"Boar": (5, 2, 14.0), "Piglet": (3, 1, 10.0), "OldBoar": (8, 2, 0.0), "Ram": (6, 2, 14.0),
                 "PennedRam": (6, 2, 14.0)}
# How each looks: its model, the model's scale and tint (the old boar is a big grizzled one).
CREATURE_LOOK = {"Boar": ("boar", 1.0, None), "Piglet": ("piglet", 0.8, None), "OldBoar": ("boar", 1.2, (0.85, 0.85, 0.9, 1)),
                 "Ram": ("ram", 1.0, None), "PennedRam": ("ram", 1.0, None)}


def write_assets():
    write("data/HarvestPen.json", {"class": "ResourcesHealthData", "name": "HarvestPen", "fields": dict(
        ResourceID=0, Health=6, HealthDetect=1, WeaponRequiredID=0, WeaponLevelRequired=1, RegenerationCheck=False,
        RegenerateT_Delay=15.0, AfterHitRegenerate=2)})


def bar(name, target, height, color):
    fill = "Canvas/%s/Fill" % name
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (110, 18), (0.5, 0)),
        comp("WorldPanel", target=target, worldOffset=[0, height, 0], referenceDistance=18, minScale=0.6),
        image("bar", (0.12, 0.07, 0.04, 0.85))], children=[
        obj("Fill", comps=[rect((0, 0), (1, 1), (0, 0), (-6, -6)), image("bar", color, fillMethod=1, fillAmount=1)])]), fill


def body(name):
    model, size, tint = CREATURE_LOOK[name]
    kw = {"color": list(tint)} if tint else {}
    return obj("Body", scale=[size] * 3 if size != 1.0 else None, comps=[mesh(model, **kw)])


def creature(name, pos, regenerates, locked, delay=None):
    path = "Creatures/" + name
    health, damage, kind_delay = CREATURE_KIND[name]
    delay = kind_delay if delay is None else delay
    bar_obj, fill = bar(name + "Bar", path, 1.5, (0.9, 0.3, 0.22, 1))
    # Two drop paths from the body: up and out to either side, where the meat falls.
    drops = [obj(side, children=[obj("P0", pos=[0, 0.8, 0]), obj("P1", pos=[0.9 * s, 2.2, 0.3]), obj("P2", pos=[1.5 * s, 1.2, 0.8])])
             for side, s in (("Left", -1), ("Right", 1))]
    prop = obj(name, pos=[pos[0], 0, pos[1]], rot=[0, 160, 0], tag="Resources", comps=[
        comp("CharacterController", center=[0, 0.55, 0], radius=0.45, height=1.1, stepOffset=0.3, slopeLimit=45, skinWidth=0.02),
        comp("Animator", controller="Creature"),
        comp("AIMovementScript", Anim=ref(path, "Animator"), CC=ref(path, "CharacterController"), StopCheck=locked,
             MoveSpeed=2.2, StartFollowDistance=6.5, StopDistance=STOP_DISTANCE, ReturnDelay=3.0, AttackDelay=2.2,
             WeaponRequiredID=SWORD, PlayerHealthDetectID=damage),
        comp("AIHealthScript", ResourceID=RAW_MEAT, Health=health, HealthBarObject="Canvas/" + name + "Bar",
             HealthBarFiller=ref(fill, "IconImage"), HealthDetect=1, MeetAdd=4, WeaponLevelRequired=1,
             RegenerateT_Delay=delay, RegenerateCheck=regenerates, InnerBody=path + "/Body", Particle=path + "/Puff",
             enemyresourcepath=[{"EnemyResourceMovePath": ["%s/Drops/%s/P%d" % (path, side, i) for i in range(3)]}
                                for side in ("Left", "Right")]),
    ], children=[
        body(name),
        obj("Puff", active=False, pos=[0, 0.5, 0], scale=[2, 2, 2], comps=[comp("AutoHideScript", HideTime=0.9)], children=[
            obj("Cloud%d" % i, pos=[0.3 * (i - 1), 0.2 * i, 0], comps=[mesh("hit_puff", color=[0.95, 0.92, 0.85, 1], castShadow=False)])
            for i in range(3)]),
        obj("Drops", children=drops),
    ])
    return prop, bar_obj


# A pen of fences round a point: a harvestable that stays broken and frees what it holds.
def pen(name, pos, holds, store):
    path = "Creatures/" + name
    fences = [((0, 1.3), 0), ((0, -1.3), 0), ((1.3, 0), 90), ((-1.3, 0), 90)]
    stages = []
    for s, keep in enumerate((4, 3, 2)):
        stages.append(obj("Stage%d" % s, active=(s == 0), children=[
            obj("Fence%d" % i, pos=[x, 0, z], rot=[0, r + (12 * s if i >= keep - 1 and s else 0), 0], comps=[mesh("fence")])
            for i, ((x, z), r) in enumerate(fences[:keep])]))
    end, end_children = world_look.harvest_end(path, "pen", height=0.5)
    return obj(name, pos=[pos[0], 0, pos[1]], tag="Resources", comps=[
        comp("BoxCollider", center=[0, 0.6, 0], size=[3.0, 1.2, 3.0]),
        comp("ResourcesHealthScript", vibrationdata="HarvestShake", resourcehealthdata="HarvestPen",
             BodyParts=["%s/Inner/Stage%d" % (path, i) for i in range(3)], InnerBody=path + "/Inner",
             boxcollider=ref(path, "BoxCollider"), scaledata="HarvestPop", ObjectDataStoreString=store, AICharacter=holds),
        end], children=[obj("Inner", children=stages)] + end_children)


def helper(name, pos, seat, wall_place, save):
    path = "Helpers/" + name
    bar_obj, fill = bar(name + "Bar", path, 1.7, (0.45, 0.85, 0.3, 1))
    prop = obj(name, pos=[pos[0], 0, pos[1]], rot=[0, 180, 0], scale=[0.85, 0.85, 0.85], tag="HelperAI", comps=[
        comp("CharacterController", center=[0, 0.55, 0], radius=0.3, height=1.1, stepOffset=0.3, slopeLimit=45, skinWidth=0.02),
        comp("Animator", controller="Helper"),
        comp("CharacterAnimationScript", Anim=ref(path, "Animator"),
             animationclass=[{"AnimationOverrider": "Strong", "AnimationStartValue": 100, "AnimationEndValue": 61},
                             {"AnimationOverrider": "Tired", "AnimationStartValue": 60, "AnimationEndValue": 31},
                             {"AnimationOverrider": "Weak", "AnimationStartValue": 30, "AnimationEndValue": 0}]),
        # Movement before health: its start sets the speed bonus the health start then wears away.
        comp("HelperAIMovementScript", healthscript=ref(path, "HelperAIHealthScript"),
             animationscript=ref(path, "CharacterAnimationScript"), CC=ref(path, "CharacterController"), StopCheck=True,
             MoveSpeed=1.2, MinimumSpeed=1.5, SittingTarget=seat, EndPositionTarget=wall_place,
             WeaponObject=path + "/Tool/Pickaxe", HitParticlePosition=path + "/HitPoint", SaveString=save),
        comp("HelperAIHealthScript", helperaimovementscript=ref(path, "HelperAIMovementScript"),
             animationscript=ref(path, "CharacterAnimationScript"), CharacterHealth=100,
             skinedmeshrenderer=ref(path, "SkinnedMeshShape"), HealthDetect=1, HealthObject="Canvas/" + name + "Bar",
             HealthFillBar=ref(fill, "IconImage")),
        comp("SkinnedMeshShape", blendShapeWeights=[100]),
        comp("HeldWeaponScript", CharacterMesh=ref(path, "MeshRenderer"), WeaponMainObject=path + "/Tool"),
        mesh("helper"),
    ], children=[
        obj("Tool", children=[obj("Pickaxe", active=False, comps=[{"class": "MeshRenderer", "enabled": False,
                                                                    "fields": {"mesh": "pickaxe"}}])]),
        obj("HitPoint", pos=[0, 1.0, 0.7]),
    ])
    return prop, bar_obj


def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
    return None


def station_of(objects):
    # The world's first converter station, by its tag; None before stations exist.
    stations = find(objects, "Stations")
    for s in (stations or {}).get("children", []):
        if s.get("tag") == "FoodSpend": return "Stations/" + s["name"], s
    return None, None


def add_creatures(objects, world):
    canvas = find(objects, "Canvas")
    bars = []
    creatures, helpers = [], []
    for name, pos, regenerates, locked, *delay in CREATURES[world]:
        prop, b = creature(name, pos, regenerates, locked, *delay)
        creatures.append(prop)
        bars.append(b)
        if locked:
            creatures.append(pen(name + "Pen", pos, "Creatures/" + name, "%s %s pen broken" % (world, name)))

    cave = find(find(objects, "Props")["children"], "Main_Cave")
    cave_z = cave["position"][2] if cave else 44
    station_path, station = station_of(objects)
    seats = []
    if station is None:
        # No station yet: the helpers sit at a camp fire place of their own.
        station_path = "Helpers/Camp"
        station = obj("Camp", pos=[-6, 0, 36])
        helpers.append(station)
    # Seats at the front corners of the fire's cooking zone, turned to the fire: inside the station's
    # volume, in the camera's sight and beside the player cooking there.
    seat_spots = [((-1.7, -3.6), 25), ((1.7, -3.6), -25), ((0, -4.6), 0)]
    station.setdefault("children", []).append(obj("Seats", children=[
        obj("Seat%d" % i, pos=[x, 0, z], rot=[0, r, 0]) for i, ((x, z), r) in enumerate(seat_spots[:len(HELPERS[world])])]))
    # A helper walks straight from its seat to its place at the wall, through the bridge and the gate
    # on the middle path. A seat in line with them gets its place straight ahead: a helper fed full
    # before the way is open pushes against the closed bridge head-on, where aimed a little aside
    # it would slide along the bank past the bridge and never find it again.
    seat_x = [station["position"][0] + x for (x, _), _ in seat_spots]
    places = obj("WallPlaces", children=[obj("Place%d" % i, pos=[sx if abs(sx) <= 1.2 else x, 0, cave_z - 3.0])
                                         for i, (x, sx) in enumerate(zip((-1.7, 1.7, -0.6)[:len(HELPERS[world])], seat_x))])
    helpers.append(places)
    for i, (name, pos) in enumerate(HELPERS[world]):
        seat = "%s/Seats/Seat%d" % (station_path, i)
        seats.append(seat)
        prop, b = helper(name, pos, seat, "Helpers/WallPlaces/Place%d" % i, "HelperAI%d" % (i + 1))
        helpers.append(prop)
        bars.append(b)
        creatures.append(pen(name + "Pen", pos, "Helpers/" + name, "%s %s pen broken" % (world, name)))
    if station_path.startswith("Stations/"):
        for c in station["components"]:
            if c["class"] == "SpendAndGetFoodTriggerScript":
                c["fields"]["helperaimovementscript"] = [ref("Helpers/" + n, "HelperAIMovementScript") for n, _ in HELPERS[world]]
                c["fields"]["AISittingPosition"] = seats
    objects.append(obj("Creatures", children=creatures))
    objects.append(obj("Helpers", children=helpers))
    # Under the HUD, like the other world panels.
    canvas["children"][0:0] = bars
    return objects
