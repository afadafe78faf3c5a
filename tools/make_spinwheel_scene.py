#!/usr/bin/env python3
"""Writes content/scenes/SpinWheel.json, the reward scene, from the tables below.

The scene is long and regular (twelve sectors here, eight there, the same pill and button many
times), so it is generated; edit this file and run it again rather than the JSON:

    python3 tools/make_spinwheel_scene.py
"""
import json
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
             r=rect([0, 1], [0, 1], [0, 1], [16, -78], [260, 34]), align="MiddleLeft"),
    ]}
    ui["children"][0]["children"][0]["components"][1]["color"] = [0.55, 0.2, 0.6]
    return obj("LuckyWheel", active=False, children=[world, ui])


GAMES = [lucky_wheel]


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
