#!/usr/bin/env python3
"""Writes content/scenes/SpinWheel.json, the reward scene, from the tables below.

The scene is long and regular (twelve sectors here, eight there, the same pill and button many
times), so it is generated; edit this file and run it again rather than the JSON:

    python3 tools/make_spinwheel_scene.py
"""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes", "SpinWheel.json")

YELLOW = [1.0, 0.76, 0.12]
WHITE = [1, 1, 1]
DARK = [0.09, 0.11, 0.15, 1]
GREEN = [0.18, 0.62, 0.27]
BLUE = [0.2, 0.42, 0.78]
RED = [0.8, 0.24, 0.2]
PURPLE = [0.5, 0.3, 0.72]
SECTOR_COLOURS = [[0.93, 0.26, 0.21], [0.98, 0.72, 0.1], [0.22, 0.6, 0.95], [0.3, 0.75, 0.3],
                  [0.62, 0.35, 0.85], [0.97, 0.5, 0.15]]


# ---------------------------------------------------------------- UI helpers

def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "pivot": pivot, "anchoredPosition": pos, "sizeDelta": size}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def text(name, value, size, colour=WHITE, align="MiddleCenter", bold=True, r=None, active=True):
    o = {"name": name, "components": [r or fill(),
         {"type": "Text", "text": value, "fontSize": size, "color": colour, "alignment": align,
          "bold": bold}]}
    if not active:
        o["active"] = False
    return o


def button(name, label, r, colour, bindings, interactable=True, font=24, children=()):
    comps = [r, {"type": "Image", "color": colour, "sprite": "gen:rounded"}]
    comps.append({"type": "Button", "interactable": interactable})
    for target, component, op, *arg in bindings:
        b = {"type": "EventBinding", "event": "click", "target": target, "component": component,
             "operation": op}
        if arg:
            b["argument"] = str(arg[0])
        comps.append(b)
    return {"name": name, "components": comps,
            "children": [text("Label", label, font)] + list(children)}


def centre(pos, size):
    return rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], pos, size)


def panel(name, title, body, size, children, extra=(), active=False):
    """A dialog over a dimmed screen: the dim layer takes every click behind it."""
    return {"name": name, "active": active,
            "components": [fill(), {"type": "Image", "color": [0, 0, 0, 0.6]}] + list(extra),
            "children": [{"name": "Panel",
                          "components": [centre([0, 10], size),
                                         {"type": "Image", "color": DARK, "sprite": "gen:rounded"}],
                          "children": [
                              {"name": "Stripe", "components": [
                                  rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 8]),
                                  {"type": "Image", "color": YELLOW}]},
                              text("Title", title, 32, YELLOW,
                                   r=rect([0, 1], [1, 1], [0.5, 1], [0, -18], [-30, 44])),
                              text("Body", body, 19, [0.88, 0.9, 0.94], bold=False,
                                   r=rect([0, 1], [1, 1], [0.5, 1], [0, -66], [-50, 60]))]
                          + children}]}


def pill(name, pos, mark, mark_colour, anchor=(1, 1)):
    """A balance in a dark pill: a round mark and the number."""
    a = list(anchor)
    return {"name": name,
            "components": [rect(a, a, a, pos, [150, 44]),
                           {"type": "Image", "color": [0.09, 0.11, 0.15, 0.88],
                            "sprite": "gen:rounded"}],
            "children": [
                {"name": "Mark", "components": [
                    rect([0, 0.5], [0, 0.5], [0, 0.5], [8, 0], [30, 30]),
                    {"type": "Image", "color": mark_colour, "sprite": "gen:circle",
                     "raycastTarget": False}],
                 "children": [text("Sign", mark, 16, [0.2, 0.15, 0.05])]},
                text("Value", "0", 24, align="MiddleRight",
                     r=rect([0, 0], [1, 1], [0.5, 0.5], [16, 0], [-52, 0]))]}


# A game's name: at the top, between the big banner (top left) and EXCHANGE.
NAME_RECT = rect([0.5, 1], [0.5, 1], [0.5, 1], [80, -12], [330, 34])


# ---------------------------------------------------------------- 3D helpers

def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, comps=(), children=(), active=True,
        tag=None):
    o = {"name": name, "position": list(pos), "rotation": list(rot)}
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else list(scale)
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def mesh(m, colour, unlit=False):
    c = {"type": "MeshRenderer", "mesh": m, "color": colour}
    if unlit:
        c["unlit"] = True
    return c


def label3d(name, value, pos, size=0.01, colour=WHITE, rot=(0, 0, 0)):
    return obj(name, pos, rot, comps=[{"type": "Text3D", "text": value, "fontSize": 32,
                                       "characterSize": size, "color": colour}])


def stand(radius):
    """The post and foot a wheel stands on, behind it."""
    return [
        obj("Post", (0, -radius * 0.6, 0.45), scale=[0.5, radius * 1.3, 0.4],
            comps=[mesh("box", [0.35, 0.36, 0.4])]),
        obj("Foot", (0, -radius * 1.25, 0.45), scale=[radius * 1.3, 0.2, 1.2],
            comps=[mesh("box", [0.3, 0.31, 0.34])]),
    ]


def sectors(n, labels, radius, letters=0.35, with_triggers=False, tags=None):
    """n wedges about the wheel's centre; sector k's middle is k steps round from the top."""
    out = []
    for k in range(n):
        comps = [mesh("wheel/sector:n=%d" % n, SECTOR_COLOURS[k % len(SECTOR_COLOURS)])]
        if with_triggers:
            comps.append({"type": "MeshCollider", "mesh": "wheel/sector:n=%d,thick=0.6" % n,
                          "convex": True, "isTrigger": True})
        out.append(obj("Sector%d" % k, rot=(0, 0, 360.0 * k / n), scale=[radius, radius, 1],
                       tag=(tags[k] if tags else None), comps=comps,
                       children=[label3d("Label", labels[k], (0, 0.68, -0.07),
                                         size=letters / 32 / radius)]))
    return out


# ---------------------------------------------------------------- the games

# The angle wheel: twelve sectors, the prize of the one under the pointer. Sector k stands
# k * 30 degrees round; the wheel stops turned back by that much, so sector k's prize is the
# prize of the stop angle -30k.
ANGLE_PRIZES = [1000, 100, 300, 700, 100, 200, 900, 100, 300, 500, 100, 200]


def lucky_wheel():
    r = 2.6
    circle = obj("Circle", children=sectors(12, [str(p) for p in ANGLE_PRIZES], 1.0,
                                            letters=0.3 / r))
    circle["scale"] = [r, r, 1]
    world = obj("Wheel", (0, 0.5, 0), children=stand(r) + [
        circle,
        obj("Hub", (0, 0, -0.12), (90, 0, 0), [0.8, 0.1, 0.8], comps=[mesh("cylinder", YELLOW)]),
        obj("Rim", (0, 0, 0.08), (90, 0, 0), [2 * r + 0.3, 0.12, 2 * r + 0.3],
            comps=[mesh("cylinder", [0.25, 0.2, 0.3])]),
        obj("Pointer", (0, r - 0.35, -0.2), scale=[0.7, 0.8, 1],
            comps=[mesh("wheel/pointer", [0.95, 0.95, 0.95])]),
    ])
    ui = {"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        button("SpinButton", "SPIN  (50)", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 18], [230, 70]),
               WHITE, [("Display", "FortuneWheelManager", "TurnWheel")], font=30),
        text("Hint", "NOT ENOUGH COINS FOR A TURN: EXCHANGE YOUR DIAMONDS AND GEMS", 17, YELLOW,
             r=rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 94], [560, 26]), active=False),
        text("Name", "LUCKY WHEEL", 26, YELLOW,
             r=NAME_RECT),
    ]}
    ui["children"][0]["children"][0]["components"][1]["color"] = [0.55, 0.2, 0.6]
    return obj("LuckyWheel", active=False, children=[world, ui])


def physics_wheel(name, title, n, slices, pins, radius=2.4):
    """A wheel that really turns: a body on a hinge, flicked by SPIN, its sectors trigger
    volumes riding on it, its pins probes that come on once it stands.

    slices: (label, tag) per sector, sector k at k steps round from the top.
    pins: (name, angle of the pin round from the top, component) per pin."""
    labels = [l for l, _ in slices]
    tags = [t for _, t in slices]
    disc = obj("Disc", comps=[
        {"type": "Rigidbody", "mass": 5, "useGravity": False, "angularDrag": 0.15},
        {"type": "HingeJoint", "axis": [0, 0, 1]},
        {"type": "BoxCollider", "center": [0, 0, 0.2], "size": [radius, radius, 0.05]},
    ], children=sectors(n, labels, radius, letters=0.28, with_triggers=True, tags=tags))
    pin_objs = []
    for pin_name, angle, component in pins:
        rad = math.radians(angle)
        px, py = -math.sin(rad) * radius * 0.86, math.cos(rad) * radius * 0.86
        pin_objs.append(obj(pin_name, (round(px, 4), round(py, 4), -0.1), (0, 0, angle), comps=[
            {"type": "SphereCollider", "radius": 0.04, "enabled": False}, component],
            children=[obj("Arrow", (0, radius * 0.14 - 0.05, -0.1), scale=[0.65, 0.75, 1],
                          comps=[mesh("wheel/pointer", [0.95, 0.95, 0.95])])]))
    world = obj("Wheel", (0, 0.5, 0), children=stand(radius) + [
        disc,
        obj("Hub", (0, 0, -0.12), (90, 0, 0), [0.7, 0.1, 0.7], comps=[mesh("cylinder", YELLOW)]),
        obj("Rim", (0, 0, 0.1), (90, 0, 0), [2 * radius + 0.3, 0.12, 2 * radius + 0.3],
            comps=[mesh("cylinder", [0.25, 0.2, 0.3])]),
    ] + pin_objs)
    path = name + "/Wheel/"
    ui = {"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        button("SpinButton", "SPIN  (50)", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 18], [230, 70]),
               [0.55, 0.2, 0.6], [(name, "PrizeWheelGame", "Spin")], font=30),
        text("Name", title, 26, YELLOW,
             r=NAME_RECT),
    ]}
    game = {"type": "PrizeWheelGame", "wheel": path + "Disc",
            "pins": [path + p[0] for p in pins], "spinButton": name + "/UI/SpinButton",
            "outOfTries": "Hud/FreeTurn"}
    return obj(name, active=False, comps=[game], children=[world, ui])


def spin_pointer(**flags):
    c = {"type": "Spin_wheel_1"}
    c.update(flags)
    return c


def coin_wheel():
    slices = [("COINS", "Coins"), ("TRY AGAIN", "Empty")] * 4
    return physics_wheel("CoinWheel", "COIN WHEEL", 8, slices,
                         [("Pin", 0, spin_pointer(random_spinwheel=True))])


def diamond_wheel():
    slices = [("10 DIAMONDS", "10"), ("DIAMOND", "Diamonds"), ("10 GEMS", "Jewels"),
              ("COINS", "Coins"), ("TRY AGAIN", "Empty"), ("COINS", "Coins"),
              ("DIAMOND", "Diamonds"), ("10 GEMS", "Jewels")]
    return physics_wheel("DiamondWheel", "DIAMOND WHEEL", 8, slices,
                         [("Pin", 0, spin_pointer(diamonds_Spin_wheel=True))])


def matching_wheel():
    # Sector k faces sector k + 4: coins face coins and a gift a gift, the rest do not match.
    slices = [("COINS", "Coins"), ("GEMS", "Jewels"), ("GIFT", "Gift"), ("STAR", "Star"),
              ("COINS", "Coins"), ("EMPTY", "Empty"), ("GIFT", "Gift"), ("GEMS", "Jewels")]
    return physics_wheel("MatchingWheel", "MATCH TWO", 8, slices,
                         [("PinTop", 0, {"type": "PrioritiesWheel", "string1": True}),
                          ("PinBottom", 180, {"type": "PrioritiesWheel", "string1": False})])


def star_wheel():
    slices = [("TRY AGAIN", "Empty"), ("COINS", "Coins"), ("JACKPOT", "Star"), ("COINS", "Coins"),
              ("TRY AGAIN", "Empty"), ("COINS", "Coins"), ("JACKPOT", "Star"), ("COINS", "Coins")]
    return physics_wheel("StarWheel", "STAR WHEEL", 8, slices,
                         [("Pin", 0, spin_pointer(WheelStar=True))])


def gem_wheel():
    slices = [("10 GEMS", "Jewels"), ("COINS", "Coins"), ("10 DIAMONDS", "10"),
              ("TRY AGAIN", "Empty"), ("DIAMOND", "Diamonds"), ("COINS", "Coins")]
    return physics_wheel("GemWheel", "GEM WHEEL", 6, slices,
                         [("Pin", 0, spin_pointer(diamonds_Spin_wheel=True))])


def treasure_hunt(name, title, cols, rows, treasures, picks):
    slots = []
    w, h, gap = 84, 66, 10
    x0 = -(cols - 1) * (w + gap) / 2
    y0 = (rows - 1) * (h + gap) / 2 - 12
    k = 0
    for r in range(rows):
        for c in range(cols):
            pos = [x0 + c * (w + gap), y0 - r * (h + gap)]
            faces = [
                {"name": "Closed", "components": [fill(), {"type": "Image", "color": [0.55, 0.38, 0.2],
                                                           "sprite": "gen:rounded", "raycastTarget": False}],
                 "children": [text("Mark", "?", 34, [0.95, 0.85, 0.6])]},
                {"name": "Treasure", "active": False,
                 "components": [fill(), {"type": "Image", "color": [0.3, 0.22, 0.12],
                                         "sprite": "gen:rounded", "raycastTarget": False}],
                 "children": [{"name": "Coin", "components": [
                     centre([0, 0], [52, 52]),
                     {"type": "Image", "color": YELLOW, "sprite": "gen:circle", "raycastTarget": False}],
                     "children": [text("Mark", "$", 28, [0.45, 0.3, 0.0])]}]},
                {"name": "Empty", "active": False,
                 "components": [fill(), {"type": "Image", "color": [0.22, 0.18, 0.14],
                                         "sprite": "gen:rounded", "raycastTarget": False}],
                 "children": [text("Mark", "EMPTY", 16, [0.6, 0.55, 0.5])]},
            ]
            slot = {"name": "Slot%d" % k, "components": [
                centre(pos, [w, h]), {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "Button", "interactable": False},
                {"type": "EventBinding", "event": "click", "target": name, "component": "TreasureHuntGame",
                 "operation": "Open", "argument": str(k)}], "children": faces}
            slots.append(slot)
            k += 1
    field = {"name": "Field", "components": [centre([0, 6], [cols * (w + gap) + 30, rows * (h + gap) + 62]),
                                             {"type": "Image", "color": [0.16, 0.12, 0.08, 0.85],
                                              "sprite": "gen:rounded"}],
             "children": [text("Status", "", 22, WHITE,
                               r=rect([0, 1], [1, 1], [0.5, 1], [0, -8], [0, 30]))] + slots}
    ui = {"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
        field,
        button("PlayButton", "DIG  (50)", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 18], [230, 70]),
               [0.55, 0.38, 0.2], [(name, "TreasureHuntGame", "Play")], font=30),
        text("Name", title, 26, YELLOW, r=NAME_RECT),
        text("Rule", "Dig %d spots: %d treasures are hidden." % (picks, treasures), 18,
             [0.9, 0.88, 0.8], r=rect([0.5, 1], [0.5, 1], [0.5, 1], [80, -44], [330, 24]),
             bold=False),
        panel("Bonus", "ALL FOUND!", "Every treasure of the dig: here are bonus coins.", [480, 240], [
            button("OkButton", "OK", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 22], [180, 60]), GREEN,
                   [(name + "/UI/Bonus", "MenuPanel", "Hide")], font=26)],
              extra=[{"type": "MenuPanel"}, {"type": "GiveReward"}]),
    ]}
    slot_paths = [name + "/UI/Field/Slot%d" % i for i in range(k)]
    game = {"type": "TreasureHuntGame", "slots": slot_paths, "playButton": name + "/UI/PlayButton",
            "status": name + "/UI/Field/Status", "outOfPlays": "Hud/FreeTurn",
            "bonusPanel": name + "/UI/Bonus", "hideWhileShown": "Hud/TriesLeft", "playsPerVisit": 3, "picksPerPlay": picks,
            "treasuresPerPlay": treasures}
    world = obj("Ground", (0, -3.2, 2), scale=[14, 0.4, 8], comps=[mesh("box", [0.62, 0.48, 0.3])],
                children=[obj("Rock%d" % i, (x, 1.2, z), scale=[0.12, 0.6, 0.2],
                              comps=[mesh("rock:%d" % (i + 1), [0.6, 0.58, 0.55])])
                          for i, (x, z) in enumerate([(-0.4, 0.1), (0.38, -0.2), (-0.2, -0.3)])])
    return obj(name, active=False, comps=[game], children=[world, ui])


def small_hunt():
    return treasure_hunt("TreasureHunt", "TREASURE HUNT", 3, 3, 3, 3)


def big_hunt():
    return treasure_hunt("BigDig", "BIG DIG", 4, 3, 4, 4)


# The games by their index in Coins_manager.Games; some rules go by index: game 4's play costs
# 50 (it is the matching wheel), game 2 shows an interstitial every third spin, 5 and 7 every
# other, game 3's treasures each come with one.
GAMES = [lucky_wheel, coin_wheel, diamond_wheel, small_hunt, matching_wheel, star_wheel, big_hunt,
         gem_wheel]


# ---------------------------------------------------------------- the scene

def hud():
    return {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        button("BackButton", "BACK", rect([0, 0], [0, 0], [0, 0], [12, 16], [130, 52]), BLUE,
               [("Handling", "Handling", "swtichCancel", 1)], font=22),
        pill("Coins", [-12, -70], "$", YELLOW),
        pill("Diamonds", [-12, -120], "D", [0.45, 0.85, 1.0]),
        pill("Gems", [-12, -170], "G", [0.4, 0.95, 0.5]),
        text("CoinsDelta", "", 26, YELLOW, active=False,
             r=rect([1, 1], [1, 1], [1, 1], [-170, -74], [110, 36]), align="MiddleRight"),
        text("TriesLeft", "TRIES LEFT: 3", 22, WHITE,
             r=rect([0, 0], [0, 0], [0, 0], [16, 76], [240, 34]), align="MiddleLeft"),
        button("ExchangeButton", "EXCHANGE", rect([1, 1], [1, 1], [1, 1], [-12, -12], [150, 48]),
               PURPLE, [("Hud/Exchange", "MenuPanel", "Show")], font=22),
        panel("Welcome", "REWARD WHEEL",
              "Spend wheel coins for a try at today's game. Tries come back with a free turn.",
              [520, 270], [
                  button("GoButton", "GO", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 26], [200, 64]),
                         GREEN, [("Handling", "Handling", "on_go")], font=30)], active=True),
        panel("Exchange", "EXCHANGE",
              "Every diamond is worth 50 coins, every gem 20. Watch a video to exchange them all.",
              [560, 330], [
                  pill("Diamonds", [-90, 160], "D", [0.45, 0.85, 1.0], anchor=(0.5, 0)),
                  pill("Crystals", [90, 160], "G", [0.4, 0.95, 0.5], anchor=(0.5, 0)),
                  text("Result", "", 19, YELLOW,
                       r=rect([0, 0], [1, 0], [0.5, 0], [0, 96], [-40, 30])),
                  button("WatchButton", "WATCH VIDEO",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [-180, 24], [170, 60]), BLUE,
                         [("RewardedVideo", "RewardedVideo", "OnShowRewardedVideo")], font=20),
                  button("ExchangeButton", "EXCHANGE",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 24], [170, 60]), GREEN,
                         [("Hud/Exchange", "ExchangeCoins", "onExchange")], interactable=False,
                         font=22),
                  button("CloseButton", "CLOSE",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [180, 24], [170, 60]), RED,
                         [("Hud/Exchange", "MenuPanel", "Hide")], font=22)],
              extra=[{"type": "MenuPanel"},
                     {"type": "ExchangeCoins", "Diamonds": "Hud/Exchange/Panel/Diamonds/Value",
                      "Crystals": "Hud/Exchange/Panel/Crystals/Value",
                      "showed_text": "Hud/Exchange/Panel/Result"}]),
        panel("FreeTurn", "OUT OF TRIES",
              "Watch a video to the end and take a free turn: all your tries come back.",
              [560, 300], [
                  button("WatchButton", "WATCH VIDEO",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [-180, 24], [170, 60]), BLUE,
                         [("RewardedVideo", "RewardedVideo", "OnShowRewardedVideo")], font=20),
                  button("FreeTurnButton", "FREE TURN",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 24], [170, 60]), GREEN,
                         [("Hud/FreeTurn", "GetFreeTurn", "TakeFreeTurn")], interactable=False,
                         font=22),
                  button("MenuButton", "MAIN MENU",
                         rect([0.5, 0], [0.5, 0], [0.5, 0], [180, 24], [170, 60]), RED,
                         [("Hud/FreeTurn", "GetFreeTurn", "LoadScene", 1)], font=20),
                  button("CloseButton", "X", rect([1, 1], [1, 1], [1, 1], [-10, -14], [44, 44]),
                         [0.3, 0.32, 0.38], [("Hud/FreeTurn", "MenuPanel", "Hide")], font=22)],
              extra=[{"type": "MenuPanel"}, {"type": "GetFreeTurn"}]),
        panel("NotEnoughCoins", "NOT ENOUGH COINS",
              "A try costs more wheel coins than you have. Exchange diamonds and gems for coins.",
              [520, 260], [
                  button("OkButton", "OK", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 24], [180, 60]),
                         GREEN, [("Hud/NotEnoughCoins", "MenuPanel", "Hide")], font=26)],
              extra=[{"type": "MenuPanel"}]),
    ]}


def scene():
    games = [g() for g in GAMES]
    objects = [
        {"name": "Ads", "comment": "the ad facade when the scene is the first to have one",
         "components": [{"type": "QuenzarAds", "userConsent": False}]},
        {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0.4, -12], "rotation": [0, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 48, "farClipPlane": 200,
                         "backgroundColor": [0.16, 0.12, 0.3]}]},
        {"name": "Sun", "rotation": [30, 20, 0], "components": [{"type": "Light", "shadows": False}]},
        obj("Backdrop", (0, 0, 6), scale=[60, 40, 0.2], comps=[mesh("box", [0.22, 0.16, 0.38])]),
        obj("Floor", (0, -4.6, 0), scale=[60, 0.2, 30], comps=[mesh("box", [0.3, 0.24, 0.42])]),
    ] + games + [
        hud(),
        {"name": "Display", "components": [
            {"type": "FortuneWheelManager", "NotEnoughTries": "Hud/FreeTurn",
             "TurnButton": "LuckyWheel/UI/SpinButton", "Circle": "LuckyWheel/Wheel/Circle",
             "CoinsDeltaText": "Hud/CoinsDelta", "CurrentCoinsText": "Hud/Coins/Value",
             "TurnCost": 50, "Diamonds": "Hud/Diamonds/Value", "Gems": "Hud/Gems/Value",
             "tryManager": "Tries", "TurnHint": "LuckyWheel/UI/Hint"}]},
        {"name": "Tries", "components": [{"type": "TryManager", "IntialTries": 3,
                                          "TriesText": "Hud/TriesLeft"}]},
        {"name": "CoinsManager", "components": [
            {"type": "Coins_manager", "FortuneWheelManager": "Display",
             "Games": [g["name"] for g in games], "No_Enough_Coins": "Hud/NotEnoughCoins"}]},
        {"name": "Handling", "components": [{"type": "Handling", "panel": "Hud/Welcome",
                                             "anim": None}]},
        {"name": "Prefs", "components": [{"type": "PlayerPrefManager"}]},
        {"name": "RewardedVideo", "components": [
            {"type": "RewardedVideo", "ExchnageCoinsButton": "Hud/Exchange/Panel/ExchangeButton",
             "FreeTurnButton": "Hud/FreeTurn/Panel/FreeTurnButton"}]},
        {"name": "AdsOverlay", "components": [{"type": "Canvas", "sortingOrder": -1},
                                              {"type": "MiniGamesAds",
                                               "loadingPanal": "AdsOverlay/Loading"}],
         "children": [{"name": "Loading", "active": False,
                       "components": [fill(), {"type": "Image", "color": [0.05, 0.05, 0.1, 0.92]}],
                       "children": [text("Label", "LOADING...", 40, YELLOW)]}]},
    ]
    return {"comment": "The reward scene: wheel coins, diamonds and gems, one mini-game a visit. "
                       "Generated by tools/make_spinwheel_scene.py; edit that, not this.",
            "objects": objects}


def main():
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    # The game's one JSON layout (tools/format_json.py).
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), OUT], check=True)
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
