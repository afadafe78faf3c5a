#!/usr/bin/env python3
"""Writes the intro scene (content/scenes/Intro.json) and its camera clips
(content/animations/intro/missionN_camera.json).

Each mission's intro is a small site with its machine driving a route of waypoints
(MoveTowards, 5 m/s). The camera clip is worked out from the same route: the machine's
position is simulated frame by frame as the mover moves it, and the camera keys follow it
with an offset that swings from a wide opening view to a close finish, then holds for the
3 s between the route's end and the level load. Run from the repository root.
"""
import json
import math
import os
import sys

SPEED = 5.0
FPS = 60
HOLD = 3.0  # the mover's wait between the route's end and the level


def drive(start, route):
    """Positions of the machine, one per frame, as MoveTowards moves it."""
    p = list(start)
    out = [tuple(p)]
    i = 0
    while i < len(route):
        t = route[i]
        d = math.dist(p, t)
        if d < 1:
            i += 1
            if i == len(route):
                break
        step = SPEED / FPS
        d = math.dist(p, t)
        if d <= step:
            p = list(t)
        else:
            p = [p[k] + (t[k] - p[k]) * step / d for k in range(3)]
        out.append(tuple(p))
    return out


def look(frm, to):
    dx, dy, dz = (to[k] - frm[k] for k in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return pitch, yaw


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def camera_clip(path, offset_from, offset_to, finish_orbit=15, look_up=1.5, step=0.5):
    n = len(path)
    length = (n - 1) / FPS + HOLD
    keys_p, keys_r = [], []
    t = 0.0
    last_yaw = None
    end = path[-1]
    while t <= length + 1e-6:
        f = min(int(round(t * FPS)), n - 1)
        car = path[f]
        drive_t = (n - 1) / FPS
        u = smooth(min(t, drive_t) / drive_t) if drive_t > 0 else 1
        off = [offset_from[k] + (offset_to[k] - offset_from[k]) * u for k in range(3)]
        if t > drive_t:  # the hold: a slow turn round the machine at rest
            a = math.radians(finish_orbit * (t - drive_t) / HOLD)
            off = [off[0] * math.cos(a) - off[2] * math.sin(a), off[1],
                   off[0] * math.sin(a) + off[2] * math.cos(a)]
        cam = [car[k] + off[k] for k in range(3)]
        target = (car[0], car[1] + look_up, car[2])
        pitch, yaw = look(cam, target)
        if last_yaw is not None:
            while yaw - last_yaw > 180:
                yaw -= 360
            while yaw - last_yaw < -180:
                yaw += 360
        last_yaw = yaw
        keys_p.append([round(t, 3), [round(c, 2) for c in cam]])
        keys_r.append([round(t, 3), [round(pitch, 2), round(yaw, 2), 0]])
        t += step
    return {"length": round(length, 3), "wrapMode": "ClampForever", "curves": [
        {"path": "", "property": "localPosition", "keys": keys_p},
        {"path": "", "property": "localEulerAngles", "keys": keys_r}]}, length


def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def mesh(name, m, pos, rot=(0, 0, 0), scale=None, color=None, **extra):
    c = {"type": "MeshRenderer", "mesh": m}
    if color:
        c["color"] = color
    c.update(extra)
    o = obj(name, position=list(pos), rotation=list(rot), components=[c])
    if scale:
        o["scale"] = list(scale)
    return o


def tmpl(t, name, pos, rot=(0, 0, 0), **kw):
    o = {"template": t, "name": name, "position": list(pos), "rotation": list(rot)}
    o.update(kw)
    return o


def route_points(route):
    return [obj("P%d" % (i + 1), position=[round(c, 2) for c in p]) for i, p in enumerate(route)]


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def title(mission, text, line):
    return obj("Title", components=[{"type": "Canvas", "sortingOrder": 1}], children=[
        obj("Shade", components=[
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [14, -66], "sizeDelta": [400, 118]},
            {"type": "Image", "color": [0, 0, 0, 0.38], "sprite": "gen:rounded"}]),
        obj("Mission", components=[
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [28, -74], "sizeDelta": [520, 34]},
            {"type": "Text", "text": "MISSION %d" % mission, "fontSize": 22,
             "color": [1.0, 0.76, 0.12], "alignment": "MiddleLeft", "bold": True}]),
        obj("Name", components=[
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [28, -104], "sizeDelta": [620, 44]},
            {"type": "Text", "text": text, "fontSize": 34, "color": [1, 1, 1],
             "alignment": "MiddleLeft", "bold": True}]),
        obj("Line", components=[
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [28, -148], "sizeDelta": [620, 28]},
            {"type": "Text", "text": line, "fontSize": 18, "color": [0.86, 0.88, 0.92],
             "alignment": "MiddleLeft"}])])


def ring(name, pos, color, scale=1.8):
    return mesh(name, "marker/ring", pos, scale=(scale, 1, scale), color=color, unlit=True,
                castShadows=False)


def site(terrain_seed, road):
    kids = [obj("Terrain", tag="ground", components=[{"type": "MeshRenderer",
                "mesh": "terrain:size=240,pit=1,flat=58,hills=12,wall=36,bumps=0.04,seed=%d" % terrain_seed}])]
    for i, (pos, rot, length) in enumerate(road):
        kids.append(mesh("Road%d" % (i + 1), "road:length=%g,width=7" % length, pos, rot))
    return kids


def mission(n, name, line, machine, start, route, cam_from, cam_to, scenery, cargo,
            machine_set=None, orbit=15):
    path = drive(start, route)
    clip, length = camera_clip(path, cam_from, cam_to, finish_orbit=orbit)
    clip_name = "intro/mission%d_camera" % n
    with open("content/animations/%s.json" % clip_name, "w") as f:
        json.dump(clip, f, separators=(", ", ": "))
        f.write("\n")
    car = tmpl(machine, "Machine", start, (0, round(heading(start, route[0]), 1), 0),
               tag="animatedCar",
               components=[{"type": "MoveTowards", "MovingPoints": "Mission%d/Route" % n,
                            "moveSpeed": SPEED}],
               children=[obj("AnimatedObjects", active=False, children=cargo)])
    if machine_set:
        car["set"] = machine_set
    group = obj("Mission%d" % n, active=n == 1,
                comment="mission %d's intro: %s; %.1f s of route, then 3 s to the level" % (
                    n, line, length - HOLD),
                children=[
                    obj("Camera", tag="MainCamera", position=clip["curves"][0]["keys"][0][1],
                        rotation=clip["curves"][1]["keys"][0][1],
                        components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 600},
                                    {"type": "Animation", "clip": clip_name,
                                     "playAutomatically": True}]),
                    obj("Site", children=scenery),
                    obj("Route", children=route_points(route)),
                    car,
                    title(n, name, line)])
    return group, length


def main():
    os.makedirs("content/animations/intro", exist_ok=True)
    groups = []

    # Mission 1: the excavator drives in at the quarry gate, down the road to the rock face.
    r1 = [(0, 0, 20), (0, 0, 38), (-6, 0, 50)]
    s1 = site(11, [((0, 0.02, 22), (0, 0, 0), 72)]) + [
        tmpl("props/cabin", "Office", (13, 0, 6), (0, 90, 0)),
        mesh("RockFace", "rock:seed=7,size=9", (-8, 1.5, 64), (0, 20, 0)),
        mesh("Rock2", "rock:seed=19,size=4", (4, 0.5, 62)),
        tmpl("props/barrel", "Barrel1", (4.5, 0, 14)), tmpl("props/barrel", "Barrel2", (-4.5, 0, 30)),
    ] + [tmpl("props/cone", "Cone%d" % i, (3.8 * (1 if i % 2 else -1), 0, 8 + 5 * i)) for i in range(6)] + [
        tmpl("props/fence", "Fence%d" % i, (-9, 0, 5.5 + 3 * i), (0, -90, 0)) for i in range(8)]
    g, l1 = mission(1, "EXCAVATOR", "Cut and break the quarry rock.", "vehicles/excavator",
                    (0, 0, -6), r1, (10, 6, -12), (7, 4.5, -9), s1,
                    [ring("DrillRing", (0, 0.05, 0), [1, 0.85, 0.1, 0.6]),
                     mesh("Arrow", "marker/arrow", (0, 6, 0), color=[1, 0.85, 0.1, 0.85], unlit=True,
                          castShadows=False)])
    groups.append(g)

    # Mission 2: the loaded dump truck climbs the haul road to the parking bay.
    r2 = [(0, 0, 16), (0, 0, 34), (10, 0, 46)]
    s2 = site(61, [((0, 0.02, 20), (0, 0, 0), 50), ((6, 0.02, 42), (0, 40, 0), 18)]) + [
        tmpl("props/cabin", "Office", (-26, 0, 44), (0, 90, 0)),
        tmpl("props/cabin", "Store", (14, 0, 30), (0, -90, 0)),
        mesh("Heap", "rock:seed=33,size=5", (22, 0.5, 54)),
    ] + [tmpl("props/barrel", "Barrel%d" % i, (-5 if i % 2 else 5, 0, 10 + 6 * i)) for i in range(5)] + [
        tmpl("props/tree", "Tree%d" % i, p, set={"MeshRenderer.mesh": "tree/round:%d" % (30 + i)})
        for i, p in enumerate([(-18, 0, 8), (18, 0, 12), (-16, 0, 50), (26, 0, 40)])]
    g, l2 = mission(2, "DUMP TRUCK", "Haul the load up to the parking bay.", "vehicles/dump_truck",
                    (0, 0, -4), r2, (-17, 8, -15), (-13, 6, 9), s2,
                    [ring("ParkRing", (0, 0.05, 0), [0.2, 1, 0.35, 0.6], 2.4)])
    groups.append(g)

    # Mission 3: the mobile crane rolls in to the wall site, its boom down for the road.
    r3 = [(0, 0, 18), (8, 0, 34), (8, 0, 44)]
    s3 = site(41, [((0, 0.02, 14), (0, 0, 0), 36), ((6, 0.02, 38), (0, 25, 0), 20)]) + [
        tmpl("props/cabin", "Office", (-11, 0, 16), (0, 90, 0)),
    ] + [mesh("Wall%d" % i, "wall", (20 + 2.2 * i, 0, 56), (0, 0, 0)) for i in range(3)] + [
        mesh("Piece%d" % i, "block", (-4 + 1.5 * i, 0, 52)) for i in range(4)] + [
        tmpl("props/barrier", "Barrier%d" % i, (4 * (1 if i % 2 else -1), 0, 6 + 8 * i), (0, 90, 0))
        for i in range(3)]
    g, l3 = mission(3, "CRANE", "Lift the wall pieces into place.", "vehicles/crane",
                    (0, 0, -6), r3, (12, 8, -14), (10, 6, -6), s3,
                    [ring("CraneRing", (0, 0.05, 0), [0.2, 0.7, 1, 0.6], 2.6)])
    groups.append(g)

    # Mission 4: the truck waits under the excavator in the loading yard; the level follows at
    # once, so this is one picture.
    s4 = site(71, [((0, 0.02, 10), (0, 0, 0), 40)]) + [
        tmpl("vehicles/excavator", "Loader", (5.5, 0, 24), (0, -90, 0)),
        mesh("Heap", "rock:seed=5,size=4", (10, 0.5, 27)),
        tmpl("props/cabin", "Office", (-10, 0, 18), (0, 90, 0))]
    g4 = obj("Mission4", active=False, comment="mission 4's intro: the loading yard; the level loads 0.5 s after the start",
             children=[
                 obj("Camera", tag="MainCamera", position=[-8, 6, 8], rotation=[14, 30, 0],
                     components=[{"type": "Camera", "fieldOfView": 50, "farClipPlane": 600}]),
                 obj("Site", children=s4),
                 tmpl("vehicles/dump_truck", "Truck", (0, 0, 24), (0, 0, 0)),
                 title(4, "LOAD & HAUL", "Load the truck and haul the rock away.")])
    groups.append(g4)

    scene = {"comment": "The intro between the vehicle shop and a level: UICamera's AnimationPlay shows the chosen mission's intro (MissionN); its machine drives the route under Route (MoveTowards) and 3 s after the end the level loads. SKIP loads it at once. Made by tools/make_intro_scene.py.",
             "objects": [
                 obj("Sun", rotation=[40, 25, 0], components=[{"type": "Light"}]),
                 obj("Settings", components=[{"type": "RenderSettings"}]),
                 obj("UICamera", components=[{"type": "AnimationPlay", "AnimationObjects": "UICamera/Canvas/GetReady",
                                              "levelAnimations": ["Mission1", "Mission2", "Mission3", "Mission4"]}],
                     children=[obj("Canvas", components=[{"type": "Canvas", "sortingOrder": 5}], children=[
                         obj("BarTop", components=[
                             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "sizeDelta": [0, 56]},
                             {"type": "Image", "color": [0, 0, 0, 1]}]),
                         obj("BarBottom", components=[
                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                              "sizeDelta": [0, 56]},
                             {"type": "Image", "color": [0, 0, 0, 1]}]),
                         obj("SkipButton", components=[
                             {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                              "anchoredPosition": [-20, 8], "sizeDelta": [140, 40]},
                             {"type": "Image", "color": [1, 1, 1, 0.16], "sprite": "gen:rounded"},
                             {"type": "Button"},
                             {"type": "EventBinding", "event": "click", "target": "UICamera",
                              "component": "AnimationPlay", "operation": "StartLevel"}],
                             children=[obj("Label", components=[
                                 {"type": "Text", "text": "SKIP  >>", "fontSize": 20, "color": [1, 1, 1],
                                  "alignment": "MiddleCenter", "bold": True}])]),
                         obj("GetReady", active=False, components=[
                             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             {"type": "Image", "color": [0, 0, 0, 0.55]}],
                             children=[obj("Label", components=[
                                 {"type": "Text", "text": "GET READY", "fontSize": 40, "color": [1.0, 0.76, 0.12],
                                  "alignment": "MiddleCenter", "bold": True}])])])]),
             ] + groups}
    with open("content/scenes/Intro.json", "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")
    import subprocess
    files = ["content/scenes/Intro.json"] + [
        "content/animations/intro/mission%d_camera.json" % n for n in (1, 2, 3)]
    subprocess.run([sys.executable, "tools/format_json.py"] + files, check=True)
    print("intros: %.1f s, %.1f s, %.1f s (route and wait)" % (l1, l2, l3))


if __name__ == "__main__":
    main()
