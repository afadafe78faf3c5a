// Shader sources of the GL renderer. Each is written once for GLSL 3.30 core and GLSL ES 3.00:
// only the version line in front differs.
#pragma once

namespace dig::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

const char* versionLine(bool es);

}  // namespace dig::glsl
