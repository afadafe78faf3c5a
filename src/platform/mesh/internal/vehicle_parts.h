// Pieces the vehicle models share: crawler tracks, tyres, glazed cabs and arm segments.
#pragma once

#include "platform/mesh/internal/mesh_builder.h"

namespace dig {

// A crawler track centred on x, running along z (length), `height` tall, on the ground.
void addTrack(MeshBuilder& mb, float x, float width, float length, float height, Color frame);
// A tyre on a rim around the x axis through `center`.
void addWheel(MeshBuilder& mb, Vec3 center, float radius, float width, Color rim);
// A cab: a lower body, glass, corner pillars and a roof. min/max are its corners.
void addCab(MeshBuilder& mb, Vec3 min, Vec3 max, float glassFrom, Color body);
// A straight arm piece in the (z, y) plane between two pin points, with its half-heights at
// each end and its width in x.
void addSegment(MeshBuilder& mb, Vec2 fromZY, Vec2 toZY, float halfA, float halfB, float width);
// A hydraulic ram: a dark barrel and a bright rod, between two points.
void addRam(MeshBuilder& mb, Vec3 from, Vec3 to, float radius);
// A pin boss across x.
void addPin(MeshBuilder& mb, Vec3 center, float radius, float width);

void registerExcavatorMeshes();
void registerTruckMeshes();
void registerCraneMeshes();
void registerTankMeshes();

}  // namespace dig
