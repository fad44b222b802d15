// What the 3D renderer tells of the adapter it draws with, and a tool's view
// of where a frame's triangles go. Main thread only.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace motor {

// Whether an adapter name (GL_RENDERER) is a renderer in software: llvmpipe,
// softpipe, SwiftShader and the like, where every pixel and vertex is CPU work.
bool es_adaptador_software(std::string_view adaptador);
// GL_RENDERER of the current context; empty without one.
std::string adaptador_gl();
// Whether the process draws in software: asked of the first GL context that
// names its adapter, then kept (false until one has).
bool dibuja_en_software();
// Tools: while set, the triangles of every draw are added to `d` under the
// drawn node's name up to its first space ("sombra " before it in the shadow
// pass); nullptr stops. With `pasadas`, each step of the frame waits for the
// GPU and adds its CPU time over all threads in µs under "µs <step>"; with
// `fragmentos`, every draw counts its samples that passed the depth test
// under "px <name>" and its CPU time under "µs dibujo <name>" (both slow the frame down: one frame at a time).
// The draws of every node are counted under "llamadas <name>" ("llamadas sombra <name>").
void poner_desglose_render(std::map<std::string, std::int64_t>* d, bool pasadas = false, bool fragmentos = false);

}  // namespace motor
