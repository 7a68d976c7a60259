#pragma once

#include <string>

namespace lantern {

// Shader bodies of the 3D scene, without a version line (GlProgram adds it). They use nothing
// beyond what GLSL ES 3.00 offers, so a phone build compiles the same text.
extern const char* const MESH_VERTEX_SHADER;
// The mesh fragment shader for a number of spot lights [Limit: 0 to MAX_SPOT_LIGHTS]: one program
// per number of spots, each lighting its spots at fixed indices, so that a frame pays only for
// the spots it has (a loop over uniform arrays costs a software renderer most of a frame).
std::string MeshFragmentShader(int spots);
// Camera-facing and ground-hugging quads (particles, blob shadows) and debug lines: position,
// a quad coordinate (-1..1 from the centre; 0 for lines) and a colour per vertex.
extern const char* const OVERLAY_VERTEX_SHADER;
extern const char* const OVERLAY_FRAGMENT_SHADER;

// The spot lights one frame can light the scene with.
constexpr int MAX_SPOT_LIGHTS = 4;

} // namespace lantern
