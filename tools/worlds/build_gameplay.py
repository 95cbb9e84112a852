# Writes the level frame's scene "GamePlay" and its flying-coin prefab (called by build_worlds.py).
# The frame is its own scene: a start screen, the level being played, level complete with the
# coins flying to the total, and game over. Each level is a small island built from the worlds' kit.
from content_json import comp, obj, ref, prefab, rect, image, label, mesh, write

PANEL = (0.14, 0.09, 0.05, 0.82)
GOLD = (1, 0.86, 0.45, 1)
REWARD = 25  # coins a finished level adds

write('prefabs/FlyingCoin.json', obj("FlyingCoin", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)),
                                                        image("coin", preserveAspect=True)]))


def binding(target, cls, operation, argument=0):
    return {"target": target, "component": cls, "operation": operation, "argument": argument}


def button(name, text, anchor, pos, size, color, bindings, font=44):
    return obj(name, comps=[rect(anchor, anchor, pos, size), image("panel", color),
                            comp("Button", bindings=bindings)], children=[
        obj("Label", comps=[rect((0, 0), (1, 1)), label(text, font, wrap=False)])])


def text(name, value, anchor, pos, size, font, color=(1, 1, 1, 1), **kw):
    return obj(name, comps=[rect(anchor, anchor, pos, size), label(value, font, color, wrap=False, **kw)])


def shade(alpha):
    return obj("Shade", comps=[rect((0, 0), (1, 1)), image("white", (0.06, 0.04, 0.02, alpha), raycastTarget=True)])


def card(title, title_color, children):
    return obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 580)), image("panel", (0.14, 0.09, 0.05, 0.93))], children=[
        text("Title", title, (0.5, 1), (0, -90), (560, 110), 60, title_color, minFontSize=44)] + children)


HOME = binding("GameManager", "SplashScript", "RetryScene")


def canvas():
    manager = "GameManager"
    screens = [
        obj("MainMenu", comps=[rect((0, 0), (1, 1))], children=[
            # Under the level and coin panels (which stop 250 below the top), in either orientation.
            obj("Banner", comps=[rect((0, 1), (1, 1), (0, -270), (0, 200), (0.5, 1)), image("white", (0.1, 0.06, 0.03, 0.45))],
                children=[text("Title", "Acre", (0.5, 0.5), (0, 26), (640, 136), 106, GOLD),
                          text("Subtitle", "three little islands", (0.5, 0.5), (0, -64), (640, 52), 36)]),
            button("PlayButton", "Play", (0.5, 0), (0, 130), (360, 130), (0.25, 0.55, 0.2, 0.95),
                   [binding(manager, "GameManager", "GameStart")], 60)]),
        obj("GamePlay", active=False, comps=[rect((0, 0), (1, 1))], children=[
            button("FinishButton", "Finish", (0.5, 0), (-170, 170), (300, 120), (0.25, 0.55, 0.2, 0.95),
                   [binding("Canvas", "GameCurrencyHandler", "AddToCoins", REWARD),
                    # At once: a second tap cannot reach the screen and add the reward twice.
                    binding(manager, "LevelCompleteManager", "LevelComplete", 0)]),
            button("GiveUpButton", "Give up", (0.5, 0), (170, 170), (300, 120), (0.6, 0.2, 0.12, 0.95),
                   [binding(manager, "GameOverManager", "GameOver", 0)])]),
        obj("LevelComplete", active=False, comps=[rect((0, 0), (1, 1))], children=[shade(0.45), card(
            "Level complete!", GOLD, [
                obj("Reward", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 70), (300, 110))], children=[
                    obj("Coin", comps=[rect((0, 0.5), (0, 0.5), (60, 0), (96, 96)), image("coin", preserveAspect=True)]),
                    text("Amount", "+%d" % REWARD, (1, 0.5), (-90, 0), (180, 100), 64, GOLD)]),
                button("NextButton", "Next level", (0.5, 0), (0, 200), (420, 120), (0.25, 0.55, 0.2, 0.95),
                       [binding(manager, "GameManager", "NextBtn")]),
                button("HomeButton", "Home", (0.5, 0), (0, 70), (300, 96), (0.35, 0.25, 0.16, 0.95), [HOME], 38)])]),
        obj("GameOver", active=False, comps=[rect((0, 0), (1, 1))], children=[shade(0.55), card(
            "Level failed", (1, 0.55, 0.4, 1), [
                text("Note", "Try that island again?", (0.5, 0.5), (0, 70), (560, 80), 40),
                button("RetryButton", "Retry", (0.5, 0), (0, 200), (420, 120), (0.25, 0.55, 0.2, 0.95),
                       [binding(manager, "GameManager", "RetryBtn")]),
                button("HomeButton", "Home", (0.5, 0), (0, 70), (300, 96), (0.35, 0.25, 0.16, 0.95), [HOME], 38)])]),
        # The panels slide from above the screen to their place; listed last, so the coins
        # flying into the total pass over the screens.
        obj("LevelPanel", comps=[rect((0, 1), (0, 1), (24, 1000), (260, 80), (0, 0)), image("panel", PANEL)],
            children=[text("Text", "Level 1", (0.5, 0.5), (0, 0), (240, 80), 46, GOLD)]),
        obj("CoinPanel", comps=[rect((1, 1), (1, 1), (-24, 1000), (210, 80), (1, 0)), image("panel", PANEL)], children=[
            obj("Icon", comps=[rect((0, 0.5), (0, 0.5), (42, 0), (62, 62)), image("coin", preserveAspect=True)]),
            obj("Amount", comps=[rect((0, 0), (1, 1), (36, 0), (-92, 0)), label("0", 44, wrap=False)])]),
    ]
    return obj("Canvas", comps=[
        rect((0, 0), (1, 1), fit=False), comp("SaveAreaFiterScript"),
        comp("UIManager", CoinTextParent=ref("Canvas/CoinPanel", "ScreenRect"),
             CoinText=ref("Canvas/CoinPanel/Amount", "TextLabel"), MainMenuDialogue="Canvas/MainMenu",
             GamePlayDialogue="Canvas/GamePlay", GamePlayLevelNumberParent=ref("Canvas/LevelPanel", "ScreenRect"),
             GamePlayLevelNumberText=ref("Canvas/LevelPanel/Text", "TextLabel"),
             LevelCompleteDialogue="Canvas/LevelComplete", GameOverDialogue="Canvas/GameOver"),
        comp("GameCurrencyHandler", UI=ref("Canvas", "UIManager")),
        comp("CurrencyAnimationHandler", CoinPrefab=prefab("FlyingCoin"), CoinTotalCreation=6,
             CoinParent="Canvas/LevelComplete/Card/Reward/Coin", CoinTarget="Canvas/CoinPanel/Icon"),
    ], children=screens)


# --- The levels: small islands of the worlds' kit, each under an inactive template. ---

def piece(name, kind, pos, rot=0, scale=None, **kw):
    return obj(name, pos=list(pos), rot=[0, rot, 0], scale=scale, comps=[mesh(kind, **kw)])


def island(material, w, d):
    return obj("Island", scale=[w, 1, d], comps=[mesh("ground", material=material)])


def coins(points):
    # Spinning coins mark the way through the island.
    return [obj("Coin%d" % i, pos=[x, 0.9, z], scale=[2.2, 2.2, 2.2], comps=[mesh("coin"), comp("RotateScript", RotValue=[0, 3, 0])])
            for i, (x, z) in enumerate(points)]


def fence_row(prefix, x0, x1, z, step=2.0, rot=0):
    out, x, i = [], x0, 0
    while x <= x1 + 1e-6:
        out.append(piece("%s%d" % (prefix, i), "fence", (round(x, 2), 0, z), rot)); x += step; i += 1
    return out


def level(name, children):
    return obj(name, active=False, comps=[comp("LevelInfo")], children=children)


LEVELS = [
    level("Meadow", [island("grass", 12, 16), obj("Path", pos=[0, 0.01, 0], scale=[2.4, 1, 14], comps=[mesh("ground", material="path")])]
          + [piece("Tree%d" % i, "tree", p, r, variant=v) for i, (p, r, v) in enumerate(
              [((-4, 0, -5), 10, 0), ((4.2, 0, -3), 80, 1), ((-4.5, 0, 2), 140, 2), ((4, 0, 4.5), 200, 0), ((-3.5, 0, 6), 30, 3)])]
          + [piece("Rock%d" % i, "rock", p, r, variant=i % 3) for i, (p, r) in enumerate([((2.6, 0, -6), 20), ((-2.4, 0, -1), 70)])]
          + fence_row("Fence", -5, 5, -7.6) + coins([(0, -4.5), (0, -1.5), (0, 1.5), (0, 4.5)])
          + [piece("Gate", "gate", (0, 0, 7.2))]),
    level("Quarry", [island("stone", 12, 16), obj("Trail", pos=[0, 0.01, 0], scale=[2.4, 1, 14], comps=[mesh("ground", material="sand")])]
          + [piece("Rock%d" % i, "rock", p, r, variant=i % 3) for i, (p, r) in enumerate(
              [((-4, 0, -5), 0), ((4, 0, -4), 45), ((-4.2, 0, 1), 90), ((3.8, 0, 2.5), 135)])]
          + [piece("Metal%d" % i, "metal", p, r, variant=i % 3) for i, (p, r) in enumerate([((-3.6, 0, -2), 30), ((4, 0, -0.8), 210)])]
          + [piece("Wall%d" % i, "wall_stone", (x, 0, 5.6), 0) for i, x in enumerate([-4.5, 4.5])]
          + coins([(0, -5), (-1, -2), (1, 1), (0, 3.5)]) + [piece("Cave", "cave_arch", (0, 0, 6.2))]),
    level("Orchard", [island("grass", 12, 16), obj("Yard", pos=[2.5, 0.01, -3], scale=[5, 1, 5], comps=[mesh("ground", material="sand")])]
          + [piece("FruitTree%d" % i, "fruit_tree", p, r, variant=i % 7) for i, (p, r) in enumerate(
              [((-4, 0, -5), 0), ((-4.2, 0, -1), 60), ((-3.8, 0, 3), 120), ((3.8, 0, 4), 180), ((0.5, 0, 6), 240)])]
          + [piece("Bush%d" % i, "bush", p) for i, p in enumerate([(-1.5, 0, -6.5), (4.8, 0, 1.2), (-1.8, 0, 4.2)])]
          + [piece("Plot", "plot", (2.5, 0, -3), 0, variant=1), piece("House", "building", (2.5, 0, -3), 180, variant=0),
             piece("Fire", "fire_station", (-1, 0, 0.5))]
          + coins([(-1.5, -3), (1, 1.8), (2.2, 4.5)])),
]


def write_scene():
    objects = [
        # Created first: the coin total reads the store through it when it is created.
        obj("GameData", comps=[comp("GameData")]),
        canvas(),
        obj("GameManager", comps=[
            comp("GameManager", UI=ref("Canvas", "UIManager"), levelCompleteManager=ref("GameManager", "LevelCompleteManager"),
                 gameOverManager=ref("GameManager", "GameOverManager")),
            comp("LevelCompleteManager"), comp("GameOverManager"),
            # The splash's own "RetryScene" loads "SplashScene" for the home buttons; disabled, so
            # it does not count down to a scene of its own.
            {"class": "SplashScript", "enabled": False, "fields": {"SceneName": "SplashScene"}},
            comp("AudioSource", volume=0.9),
            comp("SoundsManager", levelWinSound="win", levelFailSound="fail", AS=ref("GameManager", "AudioSource"))]),
        # After the HUD, so that the HUD listens before the first level is built.
        obj("LevelManager", comps=[comp("LevelManager", Levels=[ref("Levels/" + l["name"], "LevelInfo") for l in LEVELS])]),
        obj("Levels", children=LEVELS),
        obj("Backdrop", pos=[0, -0.3, 4], scale=[60, 1, 70], comps=[mesh("ground", material="sand")]),
        obj("CameraRig", comps=[comp("RotateScript", RotValue=[0, 0.08, 0])], children=[
            obj("Main Camera", pos=[0, 18, -17], rot=[45, 0, 0], comps=[comp("Camera", fieldOfView=50, isMain=True)])]),
    ]
    write('scenes/GamePlay.json', {"objects": objects})
