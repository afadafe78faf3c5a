#!/usr/bin/env python3
"""Writes the crane levels "level11".."level15" (content/scenes/levelNN.json) from the layout
table below. Every level is the same job on its own site: park in the yard, tap the marked wall
panel to lift it, drive to the wall, tap the gap to set the panel, drive to the steel beam and
press LIFT. The job's wiring (the crane's fields, the steps of CraneCue) is the same in all five;
what differs is where the places are, the way between them and what stands on it.

    tools/make_crane_levels.py            rewrites the five scenes
    tools/make_crane_levels.py --check    exit status 1 when a scene differs from the table
"""
import json
import math
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPOT = (0.4, 11.2)  # the pick / drop spot from a parking place: right, ahead (the lowered hook)


def turn(h, x, z):
    """A place-local (x, z) turned by heading h (degrees, about y) into world axes."""
    r = math.radians(h)
    return (x * math.cos(r) + z * math.sin(r), -x * math.sin(r) + z * math.cos(r))


def at(place, x, z):
    px, pz, h = place
    dx, dz = turn(h, x, z)
    return [round(px + dx, 2), 0, round(pz + dz, 2)]


def prop(template, name, pos, rot=0, tag=None, **extra):
    o = {"template": template, "name": name, "position": [round(pos[0], 2), 0, round(pos[2] if len(pos) == 3 else pos[1], 2)],
         "rotation": [0, rot, 0]}
    if tag:
        o["tag"] = tag
    o.update(extra)
    return o


def pole(name, x, z, rot=0):
    """A power-line pole with its cross arm and insulators; touching it ends the level."""
    return {"name": name, "tag": "Finish", "position": [x, 0, z], "rotation": [0, rot, 0],
            "components": [{"type": "BoxCollider", "size": [0.6, 9, 0.6], "center": [0, 4.5, 0]}],
            "children": [
                {"name": "Post", "position": [0, 4.5, 0], "scale": [0.32, 9, 0.32],
                 "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": [0.42, 0.3, 0.2]}]},
                {"name": "Arm", "position": [0, 8.6, 0], "scale": [3.2, 0.18, 0.18],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.35, 0.25, 0.17]}]},
                {"name": "Sign", "position": [0, 2.2, -0.18], "scale": [0.5, 0.5, 0.04],
                 "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.95, 0.8, 0.1]}]}]}


def wire(name, a, b, y=8.7, side=0):
    """A cable between two poles (no collider: the poles are the hazard)."""
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    ox, oz = turn(yaw, side, 0)
    return {"name": name, "position": [round((ax + bx) / 2 + ox, 2), y, round((az + bz) / 2 + oz, 2)],
            "rotation": [0, round(yaw, 2), 0], "scale": [0.05, 0.05, round(length, 2)],
            "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.1, 0.1, 0.1], "castShadows": False}]}


# The mini-map under the clock, as in the truck levels, at 1 m a pixel (the places lie 25 to
# 105 m apart): red blips for the hazards, a yellow one for the next place, held on the rim of
# the 45 m range while the place is farther.
MINIMAP = {"template": "level/minimap", "name": "MiniMap", "set": {
    "MiniMapCameraFollow.target": "Player",
    "Hazards:RadarSystem.Player": "Player", "Hazards:RadarSystem.Scale": 1,
    "Destination:RadarSystem.Player": "Player", "Destination:RadarSystem.Scale": 1,
    "Destination:RadarSystem.EdgeBlips": True,
    "Frame:RadarSystem.Player": "Player", "Frame:RadarSystem.Scale": 1}}


def place(name, where, arrow=True):
    x, z, h = where
    # Tagged "destination": the mini-map's yellow blip shows the place whose turn it is (the
    # others are hidden), on the radar's rim while it is still far off.
    o = {"template": "tasks/crane_place", "name": name, "position": [x, 0, z], "rotation": [0, h, 0],
         "tag": "destination"}
    return o


def walkers(centre, seed):
    """Two site workers walking one square loop each way in the side yard."""
    cx, cz = centre
    corners = [(-5, -4), (5, -4), (5, 4), (-5, 4)]
    loops = [corners, [corners[2], corners[1], corners[0], corners[3]]]
    children = [{"name": "Loop%d" % (k + 1), "position": [cx, 0, cz], "children": [
        {"name": name, "position": [x, 0, z]} for name, (x, z) in zip("ABCD", loop)]}
        for k, loop in enumerate(loops)]
    for k, (dx, dz) in enumerate([(-5, -4), (5, 4)]):
        children.append({"template": "props/walker", "name": "Walker%d" % (k + 1), "position": [cx + dx, 0, cz + dz],
                         "set": {"NavMeshMovement.MovingPoints": "Site/Walkers/Loop%d" % (k + 1),
                                 "Body:MeshRenderer.mesh": "person:%d" % (seed + k)}})
    return {"name": "Walkers", "comment": "site workers walking a loop in the side yard, away from the crane's way and its lifts",
            "children": children}


# Mission 3's story, in the first crane level (shown when it is entered from the intro).
STORY = {"template": "ui/mission_story", "name": "Story",
         "comment": "mission 3's story, when the level is entered from the intro; first in the scene, so that it starts before the level",
         "set": {
             "Canvas/Page1:Image.sprite": "story_m3_1",
             "Canvas/Page2:Image.sprite": "story_m3_2",
             "Canvas/Page1/Subtitle/Text:Text.text": "Take the crane to its place.",
             "Canvas/Page2/Subtitle/Text:Text.text": "Lift the wall pieces and set them down with care.",
             "MissionStory.audioClip1": ["narration/mission3_1"],
             "MissionStory.audioClip2": ["narration/mission3_2"],
             "MissionStory.MainCamera": "MainCamera",
             "MissionStory.holdBack": ["Player"]}}


def level(L):
    yard, wall, beam = L["yard"], L["wall"], L["beam"]
    hy, hw, hb = yard[2], wall[2], beam[2]
    sx, sz = SPOT
    site = []
    site.append({"name": "Terrain", "tag": "ground", "components": [
        {"type": "MeshRenderer", "mesh": L["terrain"]}, {"type": "MeshCollider"}]})
    site.append({"name": "Roads", "children": [
        {"name": "Road%d" % (i + 1), "position": [x, 0.02, z], "rotation": [0, r, 0],
         "components": [{"type": "MeshRenderer", "mesh": "road:length=%g,width=%g" % (length, L.get("roadWidth", 9))}]}
        for i, (x, z, r, length) in enumerate(L["roads"])]})
    props = [dict(p) for p in L.get("props", [])]
    site.append({"name": "Props", "comment": "solid, not hazards: they only block the way", "children": props})
    site.append({"name": "Hazards", "comment": "tagged Finish: the crane touching one ends the level",
                 "children": L["hazards"]})
    site.append({"name": "ResetPoints", "children": [
        {"name": "Point%d" % (i + 1), "position": [x, 0, z], "rotation": [0, h, 0]}
        for i, (x, z, h) in enumerate(L["resets"])]})
    # The yard: the first place, the panel to lift and its tap target (shown once parked).
    panel = at(yard, sx, sz)
    site.append({"name": "Yard", "children": [
        dict(place("CraneParking1", yard), components=[
            {"type": "CraneCue", "show": ["Site/Yard/PickTarget"], "hide": ["DrivingControls"]}]),
        {"template": "props/wall", "name": "Panel", "position": panel, "rotation": [0, hy, 0]},
        {"template": "props/wall", "name": "Stack1", "position": at(yard, sx + 4.2, sz + 0.6), "rotation": [0, hy + 8, 0]},
        {"template": "props/wall", "name": "Stack2", "position": at(yard, sx + 4.0, sz + 1.6), "rotation": [0, hy - 5, 0]},
        {"name": "PickTarget", "active": False, "position": panel, "rotation": [0, hy, 0],
         "comment": "tap it: the crane lifts the panel",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.6, 4.6, 2.0], "center": [0, 2.3, 0]},
                        {"type": "CraneCue", "hide": ["Player/CraneUI/Hint"]}],
         "children": [
             {"name": "Arrow", "position": [0, 4.4, 0], "scale": [1.6, 1.6, 1.6],
              "components": [{"type": "MeshRenderer", "mesh": "marker/arrow", "color": [1, 0.85, 0.1, 0.9], "unlit": True, "castShadows": False}]},
             {"name": "Halo", "scale": [2.2, 1, 1.4],
              "components": [{"type": "MeshRenderer", "mesh": "marker/ring:inner=0.85", "color": [1, 0.85, 0.1, 0.7], "unlit": True, "castShadows": False}]}]}]})
    # The wall: the place (shown when the panel is on the hook), the wall with its gap.
    gap = at(wall, sx, sz)
    built = [{"template": "props/wall", "name": "Panel%d" % k, "position": at(wall, sx - 3 * k, sz), "rotation": [0, hw, 0]}
             for k in range(1, L.get("wallPanels", 3) + 1)]
    site.append({"name": "WallPlace", "active": False, "comment": "shown when the panel is on the hook (CraneButton.craneparking[0])",
                 "components": [{"type": "CraneCue", "whenShown": True, "hide": ["Player/CraneUI"], "followCamera": "PlayCamera"}],
                 "children": [dict(place("CranemainParking", wall), components=[
                     {"type": "CraneCue", "show": ["Site/Wall/DropTarget", "Player/CraneUI/Hint"], "hide": ["DrivingControls"],
                      "fixedCamera": "PlayCamera"}])]})
    site.append({"name": "Wall", "children": built + [
        dict({"template": "props/wall", "name": "Gap", "position": gap, "rotation": [0, hw, 0], "active": False,
              "comment": "the panel set into the wall (CraneButton.WallShow[0])",
              "components": [{"type": "CraneCue", "whenShown": True, "delay": 2,
                              "show": ["DrivingControls", "Site/BeamPlace"], "hide": ["Player/CraneUI"],
                              "followCamera": "PlayCamera"}]}),
        {"name": "DropTarget", "active": False, "position": gap, "rotation": [0, hw, 0],
         "comment": "tap it: the crane sets the panel into the gap",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.6, 4.6, 2.0], "center": [0, 2.3, 0]},
                        {"type": "CraneCue", "hide": ["Player/CraneUI/Hint"]}],
         "children": [
             {"name": "Ghost", "components": [{"type": "MeshRenderer", "mesh": "wall", "color": [0.3, 1, 0.4, 0.35], "unlit": True, "castShadows": False}]},
             {"name": "Arrow", "position": [0, 4.4, 0], "scale": [1.6, 1.6, 1.6],
              "components": [{"type": "MeshRenderer", "mesh": "marker/arrow", "color": [1, 0.85, 0.1, 0.9], "unlit": True, "castShadows": False}]}]}]})
    # The last lift: the beam on the ground, the place shown once the panel is in the wall.
    site.append({"name": "BeamPlace", "active": False, "comment": "shown 2 s after the panel is in the wall",
                 "children": [dict(place("CraneParking1", beam), components=[
                     {"type": "CraneCue", "show": ["Player/CraneUI/Lift", "Player/CraneUI/LiftHint"],
                      "hide": ["DrivingControls", "Player/CraneUI/Hint"]}]),
                     {"name": "BeamSpot", "position": at(beam, sx, sz), "comment": "the work view's target at the beam"}]})
    site.append({"name": "Beam", "position": at(beam, sx, sz), "rotation": [0, hb, 0],
                 "comment": "the steel beam of the last lift (CraneParking.floor)",
                 "components": [{"type": "BoxCollider", "size": [4.5, 0.4, 0.4], "center": [0, 0.2, 0]}],
                 "children": [{"name": "Steel", "position": [0, 0.2, 0], "scale": [4.5, 0.4, 0.4],
                               "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0.75, 0.3, 0.12]}]}]})
    site.append(walkers(*L["walkers"]))
    objects = [
        {"name": "Ads", "comment": "the ad facade; it keeps itself for every later scene",
         "components": [{"type": "QuenzarAds", "userConsent": False}]},
        {"name": "Site", "comment": L["site"], "components": [
            {"type": "LevelBrief", "maxTime": L["time"], "statement": L["statement"], "instruction": "Drive to the green outline"}],
         "children": site},
        {"template": "player/crane", "name": "Player", "position": [0, 0.05, 0],
         "comment": "the player's crane",
         "components": [{"type": "AudioSource", "clip": "engine", "loop": True, "playOnAwake": True, "volume": 0.5}],
         "set": {
             "VehicleStandardInput.SteerImages": [
                 "DrivingControls/Steering/SteerWheel/Straight", "DrivingControls/Steering/SteerWheel/TurnRight",
                 "DrivingControls/Steering/SteerWheel/TurnLeft"],
             "CraneParking.loaderarrow": "Site/Yard/CraneParking1/Arrow",
             "CraneParking.floor": "Site/Beam",
             "CraneParking.MainCamera": "PlayCamera",
             "CraneButton.cam": "PlayCamera",
             "CraneButton.craneanimator": "Site/Yard/PickTarget",
             "CraneButton.craneunanimator": "Site/Wall/DropTarget",
             "CraneButton.CraneArrow": "Site/WallPlace/CranemainParking/Arrow",
             "CraneButton.Cranemainparking": "Site/WallPlace/CranemainParking",
             "CraneButton.Wallhide": ["Site/Yard/Panel"],
             "CraneButton.WallShow": ["Site/Wall/Gap"],
             "CraneButton.Gameplay": "DrivingControls",
             "CraneButton.craneparking": ["Site/WallPlace"],
             "CraneUI/View:EventBinding.target": "PlayCamera"}},
        {"template": "level/frame", "name": "MainCamera", "position": [0, 9, -30], "rotation": [14, 0, 0], "set": {
            "GameSetup.GamePlayObjects": ["MainCamera/Canvas/PauseButton", "MainCamera/GoalSign", "DrivingControls"],
            "GameSetup.maxTime": L["time"], "GameSetup.maxGoalCount": 1}},
        {"name": "PlayCamera", "position": [0, 9, -17], "comment": "the chase camera over the frame's fixed view; at a yard place the fixed view over the cab; parked, VIEW or the Camera key switches to the work view of the hook and its target",
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 600, "depth": 1},
                        {"type": "VehicleCameraController", "target": "Player", "targetFixedPosition": "Player/OperatorView",
                         "distance": 17, "height": 8, "lookHeight": 3},
                        {"type": "WorkCamera", "subject": "Player/Turntable/BoomLift/Boom/BoomTip/Hook/Block", "machine": "Player",
                         "targets": ["Site/Yard/PickTarget", "Site/Wall/DropTarget", "Site/BeamPlace/BeamSpot"],
                         "showWith": "Player/CraneUI", "pitch": 28, "behind": 35, "minDistance": 15}]},
        {"template": "ui/driving_controls", "name": "DrivingControls", "set": {
            "Steering/Left:EventBinding.target": "Player", "Steering/Right:EventBinding.target": "Player",
            "Pedals/Brake:EventBinding.target": "Player", "Pedals/Backward:EventBinding.target": "Player",
            "Pedals/Forward:EventBinding.target": "Player", "Tools/Reset:EventBinding.target": "Player",
            "Tools/Drill:active": False, "Siren:EventBinding.target": "Player", "Canvas.sortingOrder": -1},
         "children": [MINIMAP]},
    ]
    if L.get("story"):
        objects.insert(0, STORY)
    return {"comment": L["comment"], "objects": objects}


def fences(prefix, x0, z0, x1, z1, rot_extra=0):
    """Fence panels (3 m) along a straight line from (x0, z0) to (x1, z1)."""
    length = math.hypot(x1 - x0, z1 - z0)
    n = max(1, int(round(length / 3)))
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0)) - 90 + rot_extra
    out = []
    for k in range(n):
        t = (k + 0.5) / n
        out.append(prop("props/fence", "%s%d" % (prefix, k + 1), (x0 + (x1 - x0) * t, 0, z0 + (z1 - z0) * t), round(yaw, 1)))
    return out


def trees(seed, spots):
    return [prop("props/tree", "Tree%d" % (i + 1), (x, 0, z), (i * 67) % 360,
                 set={"MeshRenderer.mesh": "tree/round:%d" % (seed + i)}) for i, (x, z) in enumerate(spots)]


LEVELS = [
    {"n": 11, "story": True, "walkers": ((12, 60), 81), "time": 180,
     "comment": "Mission 3, level 1: lift a wall panel in the yard, set it into the new wall, then lift the steel beam.",
     "site": "Wall to build: the yard up the road, the new wall to the north-east, the beam to the east",
     "statement": "Drive the crane into the green outline in the yard and tap the yellow arrow to lift the wall panel. Take it to the new wall and tap the gap to set it in, then park by the steel beam and press LIFT.",
     "terrain": "terrain:size=260,pit=0,flat=90,hills=5,wall=40,bumps=0.03,seed=111",
     "yard": (0, 26, 0), "wall": (40, 62, 0), "beam": (70, 96, 90),
     "roads": [(0, 24, 0, 56), (22, 44, 90, 52), (40, 62, 0, 44), (56, 92, 90, 36)],
     "resets": [(0, 10, 0), (24, 44, 90), (40, 70, 0)],
     "props": trees(60, [(-16, 10), (-18, 40), (14, 12), (-10, 70), (60, 40), (80, 60), (20, 90)])
              + [prop("props/cabin", "Office", (-10, 0, 30), 90), prop("props/block", "Block1", (12, 0, 30), 0)],
     "hazards": [prop("props/barrel", "Barrel%d" % (i + 1), p, 0, "Finish") for i, p in
                 enumerate([(-6, 0, 12), (6, 0, 16), (-6, 0, 40), (20, 0, 52), (48, 0, 50), (36, 0, 84)])]},
    {"n": 12, "walkers": ((6, 60), 83), "time": 200,
     "comment": "Mission 3, level 2: round the fence, and the panel carried over the block wall into its gap.",
     "site": "Over the blocks: the yard, a long fence to drive round, the wall behind a row of blocks, the beam to the west",
     "statement": "Lift the panel in the yard, then drive round the fence to the new wall. The gap is behind a row of blocks: the crane carries the panel over them. Tap the gap, then lift the steel beam.",
     "terrain": "terrain:size=260,pit=0,flat=90,hills=6,wall=40,bumps=0.03,seed=122",
     "yard": (0, 24, 0), "wall": (26, 70, 0), "beam": (-10, 100, -90),
     "roads": [(0, 22, 0, 50), (11, 44, 90, 30), (24, 58, 0, 30), (12, 100, 90, 56)],
     "resets": [(0, 10, 0), (22, 44, 0), (26, 58, 0)],
     "props": fences("Fence", -40, 50, 12, 50)
              + [prop("props/block", "Block%d" % (k + 1), at((26, 70, 0), -7.4 + 1.2 * k, 8.6), 0) for k in range(7)]
              + trees(70, [(-16, 12), (16, 14), (-20, 70), (40, 40), (50, 90), (-30, 100), (10, 120)]),
     "hazards": [prop("props/barrel", "Barrel%d" % (i + 1), p, 0, "Finish") for i, p in
                 enumerate([(-6, 0, 10), (-7, 0, 34), (18, 0, 32), (34, 0, 56), (16, 0, 90), (-4, 0, 110)])]},
    {"n": 13, "walkers": ((22, 59), 85), "time": 180,
     "comment": "Mission 3, level 3: the wall's place is a tight lane between red barriers.",
     "site": "Tight place: the yard, then a narrow lane between barriers to the wall, the beam to the east",
     "statement": "Lift the panel in the yard. The place at the new wall is a narrow lane between red barriers: line the crane up and drive in straight, a barrier touched ends the job. Set the panel in the gap, then lift the steel beam.",
     "terrain": "terrain:size=260,pit=0,flat=90,hills=5,wall=40,bumps=0.03,seed=133",
     "yard": (0, 24, 0), "wall": (44, 76, 0), "beam": (64, 106, 0),
     "roads": [(0, 22, 0, 50), (20, 38, 90, 50), (44, 62, 0, 40), (54, 86, 90, 30), (64, 100, 0, 30)],
     "resets": [(0, 10, 0), (28, 38, 90), (44, 56, 0)],
     "props": trees(80, [(-16, 12), (16, 10), (-12, 50), (48, 40), (70, 70), (20, 100)])
              + [prop("props/cabin", "Office", (-12, 0, 30), 90)],
     "hazards": [prop("props/barrier", "Lane%s%d" % (side, k + 1), at((44, 76, 0), x, -16 + 2.3 * k), 90, "Finish")
                 for side, x in (("L", -2.6), ("R", 2.6)) for k in range(5)]
                + [prop("props/barrel", "Barrel%d" % (i + 1), p, 0, "Finish") for i, p in
                   enumerate([(-6, 0, 12), (6, 0, 16), (40, 0, 30), (64, 0, 92)])]},
    {"n": 14, "walkers": ((-9, 59), 87), "time": 190,
     "comment": "Mission 3, level 4: a site under power lines; the poles are the hazards.",
     "site": "Power lines: the yard, the wall to the west, the beam beside the line of poles",
     "statement": "Power lines cross this site. Lift the panel in the yard, set it in the wall to the west, then lift the steel beam beside the line. Keep the crane clear of the poles: touching one ends the job.",
     "terrain": "terrain:size=260,pit=0,flat=90,hills=7,wall=40,bumps=0.03,seed=144",
     "yard": (0, 24, 0), "wall": (-30, 64, 0), "beam": (0, 104, 0),
     "roads": [(0, 22, 0, 50), (-14, 44, 90, 36), (-30, 54, 0, 24), (-12, 86, 90, 40), (0, 98, 0, 20)],
     "resets": [(0, 10, 0), (-20, 44, -90), (-30, 54, 0)],
     "props": trees(90, [(-16, 12), (-40, 30), (-50, 80), (20, 60), (-20, 110)]),
     "hazards": [pole("Pole%d" % (k + 1), 7, -6 + 14 * k) for k in range(10)]
                + [pole("Pole%d" % (k + 11), -50 + 14 * k, 30) for k in range(3)]
                + [wire("Wire%d%s" % (k + 1, s), (7, -6 + 14 * k), (7, 8 + 14 * k), side=o)
                   for k in range(9) for s, o in (("a", -1.4), ("b", 0), ("c", 1.4))]
                + [wire("Cross%d%s" % (k + 1, s), (-50 + 14 * k, 30), (-36 + 14 * k, 30), side=o)
                   for k in range(2) for s, o in (("a", -1.4), ("b", 0), ("c", 1.4))]},
    {"n": 15, "walkers": ((18, 55), 89), "time": 240,
     "comment": "Mission 3, level 5, the last: the longest carry, from the yard to the far wall.",
     "site": "Long carry: the yard by the gate, a winding road east and north to the far wall, the beam beyond",
     "statement": "Last job of the mission: the new wall stands at the far end of the site. Lift the panel in the yard and carry it all the way along the road, set it in the gap, then lift the steel beam.",
     "terrain": "terrain:size=300,pit=0,flat=110,hills=6,wall=45,bumps=0.03,seed=155",
     "yard": (0, 24, 0), "wall": (66, 104, 0), "beam": (92, 130, 0),
     "roads": [(0, 22, 0, 50), (22, 40, 90, 50), (46, 58, 0, 40), (56, 80, 90, 24), (66, 94, 0, 30), (79, 114, 90, 26), (92, 124, 0, 24)],
     "resets": [(0, 10, 0), (30, 40, 90), (46, 60, 0), (66, 90, 0)],
     "props": trees(100, [(-16, 12), (16, 12), (30, 60), (70, 50), (36, 100), (90, 90), (80, 150), (110, 110)])
              + fences("Fence", 28, 48, 28, 80) + [prop("props/cabin", "Office", (-12, 0, 30), 90)],
     "hazards": [prop("props/barrel", "Barrel%d" % (i + 1), p, 0, "Finish") for i, p in
                 enumerate([(-6, 0, 12), (6, 0, 20), (30, 0, 34), (52, 0, 50), (40, 0, 70), (54, 0, 96),
                            (74, 0, 96), (100, 0, 112)])]},
]


def main():
    check = "--check" in sys.argv
    differs = False
    for L in LEVELS:
        path = os.path.join(ROOT, "content", "scenes", "level%d.json" % L["n"])
        text = json.dumps(level(L))
        old = open(path).read() if os.path.exists(path) else None
        tmp = path + ".new"
        with open(tmp, "w") as f:
            f.write(text)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), tmp],
                       check=True, stdout=subprocess.DEVNULL)
        new = open(tmp).read()
        if check:
            os.remove(tmp)
            if new != old:
                print("make_crane_levels: %s differs from the table" % os.path.relpath(path, ROOT))
                differs = True
        else:
            os.replace(tmp, path)
            print("make_crane_levels: wrote %s" % os.path.relpath(path, ROOT))
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
