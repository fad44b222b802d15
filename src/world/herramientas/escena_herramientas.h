// Folder src/world/herramientas/: the developer tools. The in-world ones
// (cinematic recorder, guide portraits, piece icons, model viewer, pet
// line-up, monster model list, pose check) are nodes the world scene adds
// under itself at the end of its first frame when their switch is given;
// they reach the scene only through EscenaHerramientas below. The others
// are the jobs of the command-line programs of tools_dev/ (contact sheet,
// lake cell, clip timing, material names). The folder is of the world layer:
// it never includes the interface or the world scene.
//
// EscenaHerramientas: what a tool needs of the world scene that runs it.
// Every pointer may be null (no hero yet, no terrain, a logic-only scene).
// Main thread only.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace motor {
class Camara3D;
struct Entorno3D;
class LuzSol;
class Nodo;
class Nodo3D;
}  // namespace motor

namespace velmora {

class Efectos;
class Figura;
class Terreno;

class EscenaHerramientas {
public:
    virtual ~EscenaHerramientas() = default;

    // The hero's node (to read its place and to hide it) and its animated
    // figure (null while the hero is the plain stand-in).
    virtual motor::Nodo3D* nodo_heroe() = 0;
    virtual Figura* figura_heroe() = 0;
    virtual const Terreno* terreno() = 0;
    // True until the world of the map has been built.
    virtual bool cargando() const = 0;
    // The node of the snapshot's actors.
    virtual motor::Nodo3D* actores() = 0;
    virtual Efectos* efectos() = 0;
    // Where tools put their own 3D nodes (the world the view draws).
    virtual motor::Nodo* mundo() = 0;
    // The world's first directional light, and the camera the view draws through.
    virtual motor::LuzSol* sol() = 0;
    virtual motor::Camara3D* camara() = 0;
    // The world's environment (sky, fog, ambient), as the game view draws it.
    virtual const motor::Entorno3D* entorno() = 0;
    // The model viewer's own switches, in the order given: name and value.
    virtual const std::vector<std::pair<std::string, std::string>>& interruptores_mirar() const = 0;
    // Ends the program with that exit code.
    virtual void terminar(int codigo) = 0;

    // The world of a map is built and the hero stands in it.
    bool en_el_mundo() { return nodo_heroe() && !cargando(); }
};

// Counts the seconds since the scene entered the world (0 until it has).
class EsperaMundo {
public:
    // True once `segundos` have passed in the world.
    bool paso(EscenaHerramientas& e, double delta, double segundos) {
        if (!e.en_el_mundo()) return false;
        _t += delta;
        return _t >= segundos;
    }

private:
    double _t = 0.0;
};

}  // namespace velmora
