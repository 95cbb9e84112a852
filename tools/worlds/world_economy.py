# The economy objects of each world: catalogue, stored counts, pools, sound router and HUD.
# Also writes the resource data assets and the economy prefabs, and the developer scene
# EconomyDemo (the Tutorial's layout with a component that plays the economy on its own).
import copy

from content_json import comp, obj, ref, prefab, rect, landscape, image, label, write


# HUD texts stay on one line.
def line_label(text, size, color=(1, 1, 1, 1), align=4, outline=3, **kw):
    return label(text, size, color, align, outline, wrap=False, **kw)


# Flying and dropped items cast no shadow of their own.
def flying_mesh(kind, color=None):
    f = {"mesh": kind, "castShadow": False}
    if color: f["color"] = list(color)
    return comp("MeshRenderer", **f)



# The catalogue. Its order fixes every resource ID: wood 0, stone 1, metal 2, apple 3,
# raw meat 4, cooked meat 5.
#   key, icon, weapon-required text, hit clips, flying mesh, mesh tint, hit-puff tint,
#   spent-item pool size, food (converted items): (heal index, station product index, its mesh). A
#   station's product is the converted item of what it takes (world_stations.CONVERSIONS), so raw
#   meat's comes out cooked; the creatures' drop is cooked meat, which counts at no station.
RESOURCES = [
    ("Wood", "wood", "Upgrade your axe!", ["hit_wood"], "log", None, (0.85, 0.68, 0.45, 1), 80, None),
    ("Stone", "stone", "Upgrade your pickaxe!", ["hit_stone"], "stone", None, (0.82, 0.82, 0.8, 1), 80, None),
    ("Metal", "metal_ore", "Upgrade your pickaxe!", ["hit_metal"], "ore", None, (0.72, 0.82, 1.0, 1), 80, None),
    ("Apple", "apple", "Upgrade your hatchet!", ["hit_wood"], "apple", None, (1.0, 0.78, 0.72, 1), 30, (0, -1, "apple")),
    ("RawMeat", "meat_raw", "Upgrade your sword!", ["hit_flesh"], "meat", None, (1.0, 0.62, 0.6, 1), 30, (2, 0, "meat_cooked")),
    ("CookedMeat", "meat_cooked", "Upgrade your sword!", ["hit_flesh"], "meat_cooked", None,
     (1.0, 0.85, 0.6, 1), 30, (2, -1, "meat_cooked")),
]

DROP_GROUPS = 12     # flight groups per resource
DROP_ITEMS = 3       # items per group
HIT_EFFECTS = 8
CONVERTED = 12
GRABS = 6
APPLES = 10
POPUPS = 12
# A HUD counter's width: the counters' column is this wide.
COUNTER_WIDTH = 158
# The health pill heads the counters' column in portrait (world_stations.health_readout).
HEALTH_PILL_HEIGHT = 88
# World panels stand this much farther below the counters' column than off other HUD pieces, so
# that one pushed under the column does not pass for one more counter.
COUNTER_CLEARANCE = 20

# Counts every world adds to each resource when it starts. Zero: everything is gathered.
START_AMOUNT = {"Tutorial": 0, "Orchard": 0, "Highlands": 0, "EconomyDemo": 0}

# Where the items of a drop burst to before they fly to the player, around the harvestable.
BURST = [(-1.1, 1.9, 0.4), (1.0, 2.2, -0.2), (0.25, 2.6, 0.9), (-0.35, 2.1, -0.95)]


def drop_prefab(i, key, kind, tint):
    items = [obj("Item%d" % n, scale=[1.5, 1.5, 1.5], comps=[flying_mesh(kind, tint)]) for n in range(DROP_ITEMS)]
    points = obj("Points", children=[obj("P%d" % n, pos=list(p)) for n, p in enumerate(BURST)])
    return obj(key + "Drop", comps=[comp("ParticleScript", ResourceID=i, MoveSpeed=6.0,
        MoveObject=["Item%d" % n for n in range(DROP_ITEMS)], FinalTargetMoveSpeed=10.0, RotateValue=[5, 7, 3],
        targets=[{"targetsposition": [{"TargetPosition": "Points/P%d" % n}]} for n in range(len(BURST))],
        ObjectDisableTime=0.2)], children=items + [points])


def spent_prefab(i, key, kind, tint):
    return obj(key + "Spent", scale=[1.3, 1.3, 1.3], comps=[
        comp("CollectedItemMoveScript", ResourceID=i, RotateValue=[0, 9, 4], Speed=11.0), flying_mesh(kind, tint)])


def puff_prefab(name, tint, height, life, size):
    # Grows from small each time it is shown and hides itself a moment later.
    return obj(name, comps=[comp("ObjectDisableScript", DisableTime=life),
        comp("AssignMultipleScaleOnStart", ScaleStart=[0.3 * size] * 3, ScaleEnd=[size] * 3, ObjToScale=["Puff"],
             speed=life * 0.6, OnEnableBool=True, SpeedType="OutBack")],
        children=[obj("Puff", pos=[0, height, 0], comps=[flying_mesh("hit_puff", tint)])])


def food_prefab(i, key, heal, index, kind):
    # The pick-up volume sits on a child so that the solid box, the one the rigid body uses,
    # can be named apart from it.
    return obj(key + "Food", comps=[
        comp("ConvertItemMoveScript", CharacterHwalthAddID=heal, IndexID=index, ResourceID=i, RotateValue=[0, 6, 0],
             Speed=6.0, boxcollider=ref(".", "BoxCollider"), boxcolliderTrigger=ref("Pick", "BoxCollider")),
        comp("BoxCollider", center=[0, 0.2, 0], size=[0.5, 0.4, 0.5], movesWithObject=True),
        flying_mesh(kind)], scale=[1.4, 1.4, 1.4],
        children=[obj("Pick", tag="CollectFood", comps=[
            comp("BoxCollider", isTrigger=True, movesWithObject=True, center=[0, 0.4, 0], size=[1.0, 0.9, 1.0])])])


def write_assets_and_prefabs():
    for i, (key, icon, need, hits, kind, tint, puff, spent, food) in enumerate(RESOURCES):
        write('data/%s.json' % key, {"class": "ResourceData", "name": key, "fields": {
            "Icon": icon, "WeaponRequiredText": need, "ResourcesSaveName": key, "ResourcesHitSound": hits,
            "ResourceCollectSound": ["collect"], "ResourceUseSound": ["spend"]}})
        write('prefabs/%sDrop.json' % key, drop_prefab(i, key, kind, tint))
        write('prefabs/%sSpent.json' % key, spent_prefab(i, key, kind, tint))
        write('prefabs/%sHit.json' % key, puff_prefab(key + "Hit", puff, 0.9, 0.45, 1.2))
        pool = {"ParticleObject": prefab(key + "Drop"), "TotalSpawn": DROP_GROUPS,
                "CollectedItemObject": prefab(key + "Spent"), "TotalCollectedItem": spent,
                "HitEffectParticle": prefab(key + "Hit"), "TotalHitEffectParticle": HIT_EFFECTS}
        if food:
            write('prefabs/%sFood.json' % key, food_prefab(i, key, *food))
            write('prefabs/%sGrab.json' % key, puff_prefab(key + "Grab", (1.0, 0.9, 0.45, 1), 0.0, 0.5, 0.9))
            write('data/%sConvert.json' % key, {"class": "ConvertResource", "name": key + "Convert", "fields": {
                "ConvertResourcesObject": prefab(key + "Food"), "TotalConveryResourcesSpawn": CONVERTED,
                "GrabbingItem": prefab(key + "Grab"), "GrabbingParticleTotalSpawn": GRABS}})
            pool["convertResource"] = key + "Convert"
        write('data/%sPool.json' % key, {"class": "PoolingData", "name": key + "Pool", "fields": pool})

    # A loose apple knocked off a fruit tree: falls, lies there and can be eaten.
    write('prefabs/FallenApple.json', obj("FallenApple", tag="CollectFood", scale=[1.4, 1.4, 1.4], comps=[
        comp("ResourceIDScript", ResourceID=3, SaveCheck=False, CharacterHwalthAddID=0),
        comp("BoxCollider", center=[0, 0.18, 0], size=[0.36, 0.36, 0.36], movesWithObject=True),
        comp("BoxCollider", isTrigger=True, movesWithObject=True, center=[0, 0.4, 0], size=[0.9, 0.9, 0.9]),
        comp("Rigidbody", mass=0.3), flying_mesh("apple")]))

    # The floating amount of a hit: icon and "3+" on a dark pill.
    write('prefabs/AmountPopup.json', obj("AmountPopup", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 62)), image("panel", (0.14, 0.09, 0.05, 0.72)),
        comp("ResourceAmountShowScript", AmountShowText=ref("Amount", "TextLabel"), Icon=ref("Icon", "IconImage"),
             DisableTime=1.8, MoveUp=70, LeftRightValue=35)], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (36, 0), (50, 50)), image("wood", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (30, 0), (-66, 0)), line_label("1+", 40, (1, 0.9, 0.45, 1), minFontSize=28)]),
    ]))

    # Too weak a weapon: a short red note that hides itself.
    write('prefabs/WeaponRequiredText.json', obj("WeaponRequiredText", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (440, 60), (0.5, -1.6)), image("panel", (0.42, 0.1, 0.06, 0.88)),
        line_label("Upgrade your axe!", 30), comp("AutoHideScript", HideTime=2.2)]))

    import world_features
    write('prefabs/GroundRequirement.json', world_features.ground_requirement_prefab())

    # One HUD counter: a pill with the icon and the short count.
    write('prefabs/CounterPill.json', obj("CounterPill", comps=[
        rect((0.5, 1), (0.5, 1), (0, 0), (COUNTER_WIDTH, 64), (0, 1)), image("panel", (0.14, 0.09, 0.05, 0.8)),
        comp("SaveResourcesShowScript", Icon=ref("Icon", "IconImage"), AmountText=ref("Amount", "TextLabel"),
             ScaleUpValue=[1.2, 1.2, 1.2], ScaleUpDuration=0.12)], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (36, 0), (52, 52)), image("wood", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (32, 0), (-76, 0)), line_label("0", 38, minFontSize=26)]),
    ]))


def economy_objects(name):
    sounds = [obj("Single", comps=[comp("AudioSource", volume=0.9)]),
              obj("Upgrade", comps=[comp("AudioSource", clip="upgrade", volume=0.9)])]
    hit = ["Hit%d" % n for n in range(6)]
    collect = ["Collect%d" % n for n in range(8)]
    use = ["Use%d" % n for n in range(6)]
    sounds += [obj(n, comps=[comp("AudioSource", volume=0.8)]) for n in hit]
    sounds += [obj(n, comps=[comp("AudioSource", volume=0.55)]) for n in collect]
    sounds += [obj(n, comps=[comp("AudioSource", volume=0.5)]) for n in use]
    at = lambda n: "Economy/Sounds/" + n
    return obj("Economy", comps=[
        comp("ResourcesDataScript", resourceData=[{"ResourceName": r[0], "resourceData": r[0]} for r in RESOURCES],
             ShowAmountText=prefab("AmountPopup"), ParentObject="Canvas/Popups", TotalSpawn=POPUPS,
             WeaponLevelRequiredText=prefab("WeaponRequiredText"), GroundBuildSound="build",
             GroundBuyAmountShow=prefab("GroundRequirement")),
        comp("ResourcesCurrencyScript", resourcedatascript=ref("Economy", "ResourcesDataScript"),
             CurrencyShowObject=prefab("CounterPill"), SpawnParent="Canvas/Counters", TempData=START_AMOUNT[name]),
        comp("ScaleUpScript"),
    ], children=[
        obj("Sounds", comps=[comp("AudioSourceScript", SingleAudioSource=at("Single"),
            ResourcesHitAudioSource=[at(n) for n in hit], ResourcesCollectAudioSource=[at(n) for n in collect],
            ResourcesUseAudioSource=[at(n) for n in use], UpgradeWeaponSoundEffect=at("Upgrade"))],
            children=sounds),
        obj("Pools", comps=[comp("PoolingScript",
            tempspawneffectdatastore=[{"ResourceName": r[0], "ResourceParent": "Economy/Pools/" + r[0],
                                       "poolingdata": r[0] + "Pool"} for r in RESOURCES],
            AppleObject=prefab("FallenApple"), TotalAppleSpawn=APPLES, AppleSpawnParent="Economy/Pools/Apples")],
            children=[obj(r[0]) for r in RESOURCES] + [obj("Apples")]),
    ])


def canvas_objects():
    return [
        # Pop-ups and weapon notes float over the whole screen; the counters stand one under
        # another in the top right corner, leaving the top left to the hints.
        obj("Popups", comps=[rect((0, 0), (1, 1))]),
        obj("Counters", comps=[rect((1, 1), (1, 1), (-16, -16 - HEALTH_PILL_HEIGHT - 8), (COUNTER_WIDTH, 0), (1, 1), keep_clear=True,
                                    clear_below=COUNTER_CLEARANCE),
                               landscape((1, 1), (1, 1), (-16, -16), (COUNTER_WIDTH, 0), (1, 1)),
                               comp("CounterRowLayout", RowSpacing=8, FillWidth=True)]),
    ]


def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
    raise KeyError(name)


def add_economy(objects, name):
    # After the world's own objects, so the catalogue and the pools start with the world set up.
    objects.append(economy_objects(name))
    canvas = find(objects, "Canvas")
    canvas.setdefault("children", [])
    # Below the joystick and fade panel in drawing order would hide them under pop-ups; the
    # fade must cover everything, so these go first.
    canvas["children"][0:0] = canvas_objects()


def write_demo(tutorial):
    # The Tutorial's layout as world 9, without its hints, and with the demo component.
    objects = copy.deepcopy(tutorial)
    manager = find(objects, "GameManager")
    manager["components"] = [c for c in manager["components"] if c["class"] != "OnBoardingScript"]
    for c in manager["components"]:
        if c["class"] == "GameControllerScript":
            c["fields"].update(WordID=9, NextSceneName="EconomyDemo", onboardingscript=None)
    canvas = find(objects, "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c["name"] != "Hints"]
    for c in find(objects, "Economy")["components"]:
        if c["class"] == "ResourcesCurrencyScript": c["fields"]["TempData"] = START_AMOUNT["EconomyDemo"]
    objects.append(obj("EconomyDemo", comps=[comp("DevEconomyDemo", Around="Player", Spot="EconomyDemo/Spot",
        Interval=1.0, Amount=3, Radius=2.8, ResourceIDs=list(range(len(RESOURCES))), WeaponRequiredEvery=4,
        SpendEvery=3)], children=[obj("Spot", pos=[0, 0, 2.8])]))
    write('scenes/EconomyDemo.json', {"objects": objects})
