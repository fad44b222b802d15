// The start-up of the command-line developer tools (tools_dev/): each is a
// program of its own that runs one tool node as the frame loop's only scene,
// in place of the game. It opens the window (SDL's offscreen driver works,
// no display needed), creates the game's global services in their usual
// order (so resources, the catalogue and the materials are there), puts the
// tool's node in as the scene and runs frames until the tool ends the program
// (Arbol::salir with its exit code). No start-up or world scene is made.
#pragma once
#include <functional>
#include <memory>

namespace motor {
class Nodo;
}

namespace velmora {

using HacerHerramienta = std::function<std::unique_ptr<motor::Nodo>()>;

// Runs the tool; gives the program's exit code (1 when no window opens).
int correr_herramienta_dev(int argc, char** argv, const char* nombre, const HacerHerramienta& hacer);
// A tool whose whole job is one call on its first frame: it prints its lines
// and gives the exit code.
int correr_tarea_dev(int argc, char** argv, const char* nombre, std::function<int()> trabajo);

}  // namespace velmora
