# What a world spends its counts on: the buyable plots, the converter stations (fire places), and
# the player's health with its bar and triggers. Each world lists its own plots and stations in
# LAYOUT; add_stations(objects, name) puts them into the world's objects.
#
# Stored keys add the world number to a plot's or station's number, so the numbers are chosen
# apart per world (the developer demo is world 9): plots of world 1 use 1-4, world 2 20-23,
# world 3 30-33. `acre --validate` reports a key that two objects share.
import math

from content_json import comp, obj, ref, prefab, rect, landscape, image, label, mesh, write
from world_economy import COUNTER_CLEARANCE, COUNTER_WIDTH, HEALTH_PILL_HEIGHT, line_label
from world_features import PANEL_REACH, SIGN_COLOR, SIGN_TEXT, zone_marking


# Resource IDs of the catalogue (see world_economy.RESOURCES).
WOOD, STONE, METAL, RAW_MEAT = 0, 1, 2, 4
NAMES = {WOOD: "Wood", STONE: "Stone", METAL: "Metal", RAW_MEAT: "RawMeat"}

# Every station converts the same list, in this order: the produced item's IndexID is its place
# here (world_economy gives RawMeat's item 0). Raw meat is what the creatures leave; apples are
# not counted, they are eaten where they fall.
CONVERSIONS = [
    dict(ResourceName="Raw meat", ResourceID=RAW_MEAT, GetResourceIcon="meat_cooked", SpendResource=1, GetResource=1,
         GetResourcesStoreSave="CookedMeat"),
]
SLOTS = 6

# Health: damage 0 is the drain of the character's own clips, 2 a creature's strike and the start
# drain; heal 0 a loose apple, 2 meat (1 is spare).
DAMAGE = [("Drain", 1), ("Bite", 4), ("Strike", 1), ("Heavy strike", 8)]
HEAL = [8, 20, 35]

# Per world: plots (name, number, position, needs, building variant, predecessors) and stations
# (name, number, position). A plot without predecessors is buyable from the start.
LAYOUT = {
    "Tutorial": dict(
        plots=[("FirstPlot", 1, (8, 6.8), [(WOOD, 4)], 0, []),
               ("Storehouse", 2, (17, -2), [(WOOD, 12), (STONE, 5)], 1, ["FirstPlot"]),
               ("Lodge", 3, (-17, 8), [(WOOD, 10), (STONE, 6)], 1, ["FirstPlot"]),
               ("Hall", 4, (15, 25), [(WOOD, 16), (STONE, 8), (METAL, 4)], 2, ["Storehouse", "Lodge"])],
        stations=[("Fire", 1, (2.5, 13))]),
    "Orchard": dict(
        plots=[("FirstPlot", 20, (-6, -3.5), [(WOOD, 6)], 0, []),
               ("Barn", 21, (-19, 30), [(WOOD, 14), (STONE, 6)], 1, ["FirstPlot"]),
               ("Mill", 22, (19, 38), [(WOOD, 10), (STONE, 6)], 1, ["FirstPlot"]),
               ("Manor", 23, (-14, 24), [(WOOD, 20), (STONE, 8), (METAL, 5)], 2, ["Barn", "Mill"])],
        stations=[("Fire", 1, (5.5, 2))]),
    "Highlands": dict(
        plots=[("FirstPlot", 30, (6, -3.5), [(STONE, 6)], 0, []),
               ("Quarry", 31, (-19, -6), [(STONE, 20), (WOOD, 10)], 1, ["FirstPlot"]),
               ("Forge", 32, (19, 2), [(STONE, 15), (METAL, 6)], 1, ["FirstPlot"]),
               ("Keep", 33, (-16, 26), [(STONE, 30), (METAL, 10), (WOOD, 10)], 2, ["Quarry", "Forge"])],
        stations=[("Fire", 1, (-6, 1.5)), ("UpperFire", 2, (10, 33))]),
}


def write_assets_and_prefabs():
    write('data/PlotPop.json', {"class": "ScaleData", "name": "PlotPop", "fields": {
        "ScaleUp": [1.15, 1.3, 1.15], "DefaultScale": [1, 1, 1], "ScaleDuration": 0.22}})
    write('data/HealthPop.json', {"class": "ScaleData", "name": "HealthPop", "fields": {
        "ScaleUp": [1.2, 1.2, 1.2], "DefaultScale": [1, 1, 1], "ScaleDuration": 0.15}})
    # One requirement over a plot: the resource's icon and what is still owed, on a sign of its own
    # look, so that a price near the counters never passes for one of them.
    write('prefabs/RequirementDisplay.json', obj("RequirementDisplay", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (128, 60)), image("panel", SIGN_COLOR),
        comp("GroundRequiredScript", AmountText=ref("Amount", "TextLabel"), Icon=ref("Icon", "IconImage"),
             DefaultScaleValue=[1, 1, 1], ScaleUpValue=[1.25, 1.25, 1.25], ScaleUpDuration=0.12)], children=[
        obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (32, 0), (46, 46)), image("wood", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 0), (1, 1), (26, 0), (-58, 0)), line_label("0", 36, SIGN_TEXT, outline=0)]),
    ]))




def world_panel(offset, layout=None):
    comps = [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 10), (0.5, 0)),
             comp("WorldPanel", worldOffset=list(offset), maxMove=PANEL_REACH)]
    if layout: comps.append(comp("CounterRowLayout", Spacing=8, RowSpacing=6, PerRow=layout))
    return comps


def plot(path, name, number, pos, needs, variant, predecessors, successors, onboarding):
    at = lambda p: "%s/%s" % (path, p)
    # The buy pad lies beside the plot on the side of the world's middle path, where the player
    # walks up to it; the plot itself is kept free by its stop collider until it is bought.
    pad = [-3.4 if pos[0] > 0 else 3.4, 0, 0]
    paths = [obj("Path%d" % k, children=[obj("From"), obj("Over", pos=[pad[0] / 2 + dx, 3.4, dz]), obj("In", pos=[0, 1.2, 0])])
             for k, (dx, dz) in enumerate([(0, 1.0), (0.4, -0.8), (-0.4, 0.2)])]
    buy_children = [
        obj("Sign", scale=[0.6, 1, 0.6], comps=[mesh("plot", variant=1)]),
        zone_marking(2.4, 2.4, 0.08),
        obj("Volume", tag="GroundTrigger", comps=[
            comp("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[2.4, 2, 2.4]),
            comp("GroundTriggerScript", groundbuildscript=ref(path, "GroundBuildScript"),
                 ParticleMovePointsList=[{"ParticleMovePoints": [at("Paths/Path%d/%s" % (k, p)) for p in ("From", "Over", "In")]}
                                         for k in range(len(paths))])]),
        obj("Displays", comps=world_panel((0, 2.6, 0), 3)),
    ]
    fields = dict(GroundID=number, StopCollider=at("Stop"), GroundObject=at("Building"), scaledata="PlotPop",
                  GhostObject=at("Ghost"), BuyTrigger=at("BuyTrigger"),
                  RequiredDataParent=ref(at("BuyTrigger/Displays"), "ScreenRect"),
                  requireddata=[{"ResourceID": r, "ResourceName": NAMES[r], "RequiredAmount": a, "AmountStoreString": "Owed"}
                                for r, a in needs],
                  NextGroundObjects=successors, GroundUnlockStringSave="PlotUnlocked",
                  groundtriggerscript=ref(at("BuyTrigger/Volume"), "GroundTriggerScript"),
                  TotalTickRequiredToUnlock=max(1, len(predecessors)))
    if onboarding: fields.update(OnboardingCheck=True, CheckforDisable=True, CheckforEnable=True)
    # Waiting plots start with their buy trigger hidden; their locked predecessors hide it again.
    return obj(name, pos=[pos[0], 0, pos[1]], comps=[comp("GroundBuildScript", **fields)], children=[
        obj("Stop", comps=[mesh("plot", variant=0), comp("BoxCollider", center=[0, 0.6, 0], size=[4, 1.2, 4])]),
        obj("Building", active=False, comps=[mesh("building", variant=variant),
                                             comp("BoxCollider", center=[0, 1.5, 0], size=[4, 3, 4])]),
        obj("Ghost", active=False, comps=[mesh("ghost", variant=variant, castShadow=False)]),
        obj("Paths", children=paths),
        obj("BuyTrigger", pos=pad, active=not predecessors, children=buy_children),
    ])


# The cooking zone lies in front of the shelter, on the camera's side: a character under or behind
# its roof would be hidden from the camera. The cooked pieces lie beside the shelter either side of
# the zone, nearest first, where the player standing in it sees them (not behind the character, not
# under the joystick) and steps onto them to eat.
ZONE_CENTRE_Z, ZONE_SIZE = -2.9, (4.4, 2.4)
SLOT_SPOTS = [(-2.7, -1.3), (2.7, -1.3), (-2.7, -0.4), (2.7, -0.4), (-3.5, -0.85), (3.5, -0.85)]


def station(path, name, number, pos):
    at = lambda p: "%s/%s" % (path, p)
    slots = [obj("Slot%d" % j, children=[obj("Top", pos=[0, 2.3, 0]), obj("Rest", pos=[x, 0.05, z])])
             for j, (x, z) in enumerate(SLOT_SPOTS[:SLOTS])]
    pays = [obj("Pay%d" % k, children=[obj("From"), obj("Over", pos=[dx, 2.8, 0]), obj("In", pos=[0, 0.8, 0])])
            for k, dx in enumerate([-0.8, 0.8])]
    display = obj("Conversion", comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (236, 62)), image("panel", SIGN_COLOR),
        comp("FirePlaceShowResourcesScript", SpendIcon=ref(at("Displays/Conversion/Spend"), "IconImage"),
             GetIcon=ref(at("Displays/Conversion/Get"), "IconImage"),
             SpendAmountText=ref(at("Displays/Conversion/SpendAmount"), "TextLabel"),
             GetAmountText=ref(at("Displays/Conversion/GetAmount"), "TextLabel"))], children=[
        obj("SpendAmount", comps=[rect((0, 0.5), (0, 0.5), (26, 0), (40, 50)), line_label("1", 34, SIGN_TEXT, outline=0)]),
        obj("Spend", comps=[rect((0, 0.5), (0, 0.5), (72, 0), (46, 46)), image("meat_raw", preserveAspect=True)]),
        obj("Arrow", rot=[0, 0, -90], comps=[rect((0.5, 0.5), (0.5, 0.5), (2, 0), (34, 34)),
                            image("arrow", (1, 0.85, 0.2, 1), preserveAspect=True)]),
        obj("GetAmount", comps=[rect((1, 0.5), (1, 0.5), (-90, 0), (40, 50)), line_label("1", 34, (0.72, 0.38, 0.05, 1), outline=0)]),
        obj("Get", comps=[rect((1, 0.5), (1, 0.5), (-38, 0), (46, 46)), image("meat_cooked", preserveAspect=True)]),
    ])
    return obj(name, pos=[pos[0], 0, pos[1]], tag="FoodSpend", comps=[
        comp("BoxCollider", isTrigger=True, center=[0, 1, ZONE_CENTRE_Z], size=[ZONE_SIZE[0], 2, ZONE_SIZE[1]]),
        comp("SpendAndGetFoodTriggerScript", FireAreaID=number, UIDataObject=at("Displays/Conversion"),
             SpawnParent=ref(at("Displays"), "ScreenRect"), spendfoodclass=CONVERSIONS,
             ParticleMovePointsList=[{"ParticleMovePoints": [at("PayPaths/Pay%d/%s" % (k, p)) for p in ("From", "Over", "In")]}
                                     for k in range(len(pays))],
             GetFoodPoints=[{"ParticleMovePoints": [at("Slots/Slot%d/Top" % j), at("Slots/Slot%d/Rest" % j)]}
                            for j in range(SLOTS)],
             DistanceWithPlayer=5.0, PlayerSpawnPosition=at("Respawn")),
    ], children=[
        obj("Model", comps=[mesh("fire_station"), comp("BoxCollider", center=[0, 0.75, 0], size=[1.8, 1.5, 1.8])]),
        zone_marking(ZONE_SIZE[0], ZONE_SIZE[1], at=(0, ZONE_CENTRE_Z)),
        obj("Slots", children=slots),
        obj("PayPaths", children=pays),
        obj("Respawn", pos=[0, 0, -3.2]),
        obj("Displays", comps=world_panel((0, 4.4, 0), 1), children=[display]),
    ])


def find(objects, name):
    for o in objects:
        if o["name"] == name: return o
    raise KeyError(name)


def health_bar():
    bar = lambda n, color, fill: obj(n, comps=[rect((0, 0), (1, 1), (0, 0), (-8, -8)),
                                               image("bar", color, fillMethod=1, fillAmount=fill)])
    return obj("PlayerHealth", scale=[0, 0, 0], comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 26), (0.5, 0)), comp("WorldPanel", target="Player", worldOffset=[0, 2.5, 0]),
        image("bar", (0.12, 0.07, 0.04, 0.85))], children=[
        bar("Trailing", (1.0, 0.85, 0.5, 0.9), 0), bar("Fill", (0.45, 0.85, 0.3, 1), 1),
        obj("Heart", comps=[rect((0, 0.5), (0, 0.5), (-14, 0), (34, 34)), image("heart", preserveAspect=True)])])


# The health on the HUD: a pill with a heart, the number and a bar, and under them a running shoe
# with the walking pace, which hunger wears down first; it warns (a pulse, a sound, a vibration and
# a word over the character) as the character runs low. It heads the counters' column in portrait
# and stands beside it in landscape, where the column is short.
def health_readout():
    at = "Canvas/Health"
    size = (COUNTER_WIDTH, HEALTH_PILL_HEIGHT)
    return obj("Health", comps=[
        rect((1, 1), (1, 1), (-16, -16), size, (1, 1), keep_clear=True, clear_below=COUNTER_CLEARANCE),
        landscape((1, 1), (1, 1), (-16 - COUNTER_WIDTH - 12, -16), size, (1, 1)),
        image("panel", (0.14, 0.09, 0.05, 0.8)),
        comp("HealthReadout", health=ref("Player", "CharacterHealthScript"), movement=ref("Player", "CharacterMovementScript"),
             Fill=ref(at + "/Bar/Fill", "IconImage"), PaceFill=ref(at + "/PaceBar/Fill", "IconImage"),
             Amount=ref(at + "/Amount", "TextLabel"),
             WarningSound=ref(at, "AudioSource"), notice=ref("Canvas/PlayerNotice", "NoticeBubble")),
        comp("AudioSource", clip="low_health", volume=0.8)], children=[
        obj("Heart", comps=[rect((0, 1), (0, 1), (36, -26), (44, 44)), image("heart", preserveAspect=True)]),
        obj("Amount", comps=[rect((0, 1), (1, 1), (32, -26), (-76, 44)), line_label("100", 36, minFontSize=26)]),
        bar("Bar", (0, 30), (-20, 9)),
        obj("Shoe", comps=[rect((0, 0), (0, 0), (24, 15), (26, 26)), image("shoe", preserveAspect=True)]),
        bar("PaceBar", (17, 11), (-54, 9)),
    ])


def bar(name, at, size):
    return obj(name, comps=[rect((0, 0), (1, 0), at, size, (0.5, 0)), image("bar", (0.05, 0.03, 0.02, 0.9))], children=[
        obj("Fill", comps=[rect((0, 0), (1, 1)), image("bar", (0.45, 0.85, 0.3, 1), fillMethod=1, fillAmount=1)])])


# A word over the character for a moment: "full", "hungry", knocked out and back.
def player_notice():
    return obj("PlayerNotice", active=False, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (380, 64), (0.5, 0)),
        comp("WorldPanel", target="Player", worldOffset=[0, 3.1, 0]), image("panel", (0.14, 0.09, 0.05, 0.85)),
        comp("NoticeBubble", Text=ref("Canvas/PlayerNotice/Text", "TextLabel")), comp("AutoHideScript", HideTime=2.2)],
        children=[obj("Text", comps=[rect((0, 0), (1, 1), (0, 0), (-20, -8)), line_label("", 30, minFontSize=22)])])


def add_player_health(objects):
    player = find(objects, "Player")
    classes = [c["class"] for c in player["components"]]
    health = [
        comp("SkinnedMeshShape", blendShapeWeights=[100]),
        comp("CharacterHealthScript", characteranimationscript=ref("Player", "CharacterAnimationScript"),
             charactermovementscript=ref("Player", "CharacterMovementScript"),
             TriggerScript=ref("Player/ReachTrigger", "TreeGetTriggerScript"), HealthObject="Canvas/PlayerHealth",
             scaledata="HealthPop", HealthFillBar=ref("Canvas/PlayerHealth/Fill", "IconImage"),
             SmoothHealthFillBar=ref("Canvas/PlayerHealth/Trailing", "IconImage"), CharacterHealth=100,
             skinedmeshrenderer=ref("Player", "SkinnedMeshShape"),
             characterhealthdetect=[{"HealthDetectName": n, "HealthDetect": d} for n, d in DAMAGE],
             DieParticle="Player/DieParticle", HealthCollectThreshold=10, CharacterHealthAdd=HEAL)]
    # Before the movement component: its start sets the full walking speed after the start drain
    # has lowered the health, so a world begins a little hungry but not slowed.
    at = classes.index("CharacterMovementScript")
    player["components"][at:at] = health
    # The player's one trigger router: it needs the health to eat.
    player["components"] += [
        comp("CharacterTriggerScript", character=ref("Player", "CharacterMovementScript"),
             characterhealthscript=ref("Player", "CharacterHealthScript"),
             characterweapon=ref("Player", "CharacterWeaponScript"),
             charactersound=ref("Player", "CharacterSoundScript") if "CharacterSoundScript" in classes else None),
        comp("HealthCues", health=ref("Player", "CharacterHealthScript"), movement=ref("Player", "CharacterMovementScript"),
             notice=ref("Canvas/PlayerNotice", "NoticeBubble"), BackSound=ref("Player/Cue", "AudioSource")),
        comp("PaymentNotice", notice=ref("Canvas/PlayerNotice", "NoticeBubble"),
             movement=ref("Player", "CharacterMovementScript")),
        comp("UpgradeCheer", weapons=ref("Player", "CharacterWeaponScript"), notice=ref("Canvas/PlayerNotice", "NoticeBubble"),
             WeaponNames=["Axe", "Pickaxe", "Hatchet", "Sword"]),
    ]
    props = next((o for o in objects if o["name"] == "Props"), {})
    if any(o["name"] == "Main_Cave" for o in props.get("children", [])):
        player["components"].append(comp("CaveOpenCall", cave=ref("Props/Main_Cave", "CaveScript"),
                                         notice=ref("Canvas/PlayerNotice", "NoticeBubble")))
    player["children"].append(obj("Cue", comps=[comp("AudioSource", clip="back", volume=0.8)]))
    # World panels keep off the character's body (its own bar and words stand over it).
    player["components"].append(comp("PanelObstacle", center=[0, 0.95, 0], size=[0.9, 1.9, 0.9]))
    player["children"].append(obj("DieParticle", active=False, children=[
        obj("Puff%d" % i, pos=[round(0.5 * math.cos(i * 2.1), 2), 0.6 + 0.35 * i, round(0.5 * math.sin(i * 2.1), 2)],
            scale=[1.6, 1.6, 1.6], comps=[mesh("hit_puff", color=[0.95, 0.95, 0.9, 1], castShadow=False)]) for i in range(3)]))
    canvas = find(objects, "Canvas")
    # Under the HUD: first among the canvas's children.
    canvas["children"].insert(0, health_bar())
    canvas["children"] += [health_readout(), player_notice()]


def add_stations(objects, name):
    layout = LAYOUT[name]
    plots = layout["plots"]
    successors = {p[0]: [] for p in plots}
    for p in plots:
        for before in p[5]: successors[before].append("Plots/" + p[0])
    objects.append(obj("Plots", children=[
        plot("Plots/" + n, n, number, pos, needs, variant, before, successors[n], onboarding=(name == "Tutorial" and not before))
        for n, number, pos, needs, variant, before in plots]))
    objects.append(obj("Stations", children=[station("Stations/" + n, n, number, pos) for n, number, pos in layout["stations"]]))
    for c in find(objects, "Economy")["components"]:
        if c["class"] == "ResourcesDataScript": c["fields"]["GroundBuyAmountShow"] = prefab("RequirementDisplay")
    add_player_health(objects)
