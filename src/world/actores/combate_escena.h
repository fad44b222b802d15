// EscenaCombate: what the combat controller uses of the world scene around
// it. The scene sits above this layer, so the controller sees it only
// through this interface: the world scene's actors part implements it, and
// tests pass a fake. Every operation has a harmless default (nothing there,
// nothing done), so a scene offers only what it has.
//
// AsedioCombate is the siege's own fight simulation, to which strikes,
// powers and potions go while a siege fight runs; EfectosCombate the effects
// engine's projectiles, casts and auras. Both are absent (null) by default.
// Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Entidades;
class Figura;
class NumerosFlotantes;
class AvisosChat;
class BotonesAccion;
class EstadoDuelo;
struct SkillInfo;

// The siege's fight simulation.
class AsedioCombate {
public:
    virtual ~AsedioCombate() = default;
    virtual void golpe_jugador(std::int64_t monstruo, std::string_view poder, std::string_view efecto,
                               double demora) = 0;
    virtual void poder_jugador(std::string_view poder, const SkillInfo& info, std::int64_t monstruo,
                               std::string_view efecto, double demora) = 0;
    virtual void golpe_area(glm::vec3 centro, double radio, double multiplicador, std::string_view efecto) = 0;
    virtual void pocion(std::string_view tipo, double cantidad) = 0;
};

// The effects engine, as the fight uses it.
class EfectosCombate {
public:
    virtual ~EfectosCombate() = default;
    // Throws a projectile; gives delay plus flight time in s (0 when none flew).
    virtual double proyectil(std::string_view tipo, glm::vec3 desde, glm::vec3 hasta, double demora) = 0;
    // Whether a projectile of that name exists.
    virtual bool hay_proyectil(std::string_view tipo) const = 0;
    // The grade 1..5 of a power.
    virtual int grado_de(std::string_view poder) const = 0;
    virtual void poder_lanzado(std::string_view poder, int clase, glm::vec3 desde, glm::vec3 direccion,
                               std::string_view efecto, std::optional<glm::vec3> objetivo) = 0;
    virtual void poder_aura(std::string_view poder, int clase) = 0;
};

class EscenaCombate {
public:
    virtual ~EscenaCombate() = default;

    // ---- components (null when absent)
    virtual Entidades* entidades() { return nullptr; }
    virtual NumerosFlotantes* numeros() { return nullptr; }
    virtual AvisosChat* chat() { return nullptr; }
    virtual BotonesAccion* botonera() { return nullptr; }
    virtual EstadoDuelo* duelo() { return nullptr; }
    virtual AsedioCombate* asedio() { return nullptr; }
    virtual EfectosCombate* efectos() { return nullptr; }

    // ---- the hero
    virtual bool hay_heroe() const { return false; }
    virtual glm::vec3 pos_heroe() const { return glm::vec3(0.0f); }
    // Facing direction on the ground (−z by default).
    virtual glm::vec3 frente_heroe() const { return {0.0f, 0.0f, -1.0f}; }
    virtual void heroe_mirar(glm::vec3 /*direccion*/) {}
    virtual void heroe_animar(const std::string& /*clip*/, bool /*forzado*/, double /*bloqueo*/) {}
    // The hero's animated figure, for its pet and mount (null for a stand-in).
    virtual Figura* figura_heroe() { return nullptr; }
    virtual motor::Valor heroe_look() const { return motor::Valor::nuevo_dic(); }
    virtual int clase() const { return 1; }

    // ---- walking and orders
    virtual bool con_servidor() const { return false; }
    virtual bool rastro() const { return false; }
    virtual glm::ivec2 casilla_heroe() const { return {0, 0}; }
    virtual bool camino_vacio() const { return true; }
    virtual void frenar_en_casilla() {}
    virtual bool caminar_a(glm::ivec2 /*casilla*/) { return false; }
    virtual void acordar_casilla(int /*x*/, int /*y*/) {}
    virtual int orden_salio() { return 0; }
    virtual void orden_llego() {}
    // Counts the hero's hit counter up and gives the new value.
    virtual int contar_golpe() { return 0; }
    // Cancels a walk toward an NPC.
    virtual void cancelar_npc() {}
    // The loaded map's `event` ("" for none).
    virtual std::string evento_mapa() const { return ""; }

    // ---- notices, the companion, effects, panels
    // A notice for the player (the status line and, for refusals, a bad notice).
    virtual void aviso(const std::string& /*texto*/) {}
    virtual void reri_dice(std::string_view /*tipo*/) {}
    virtual void efecto_en(std::int64_t /*id*/, std::string_view /*tipo*/, double /*demora*/) {}
    virtual void poder_en(std::int64_t /*id*/, std::string_view /*poder*/, std::string_view /*tipo*/, double /*demora*/,
                          bool /*principal*/) {}
    virtual void sacudir(double /*fuerza*/) {}
    virtual void abrir_poderes() {}
    // The text of a failed answer, or the fallback.
    virtual std::string motivo(const motor::Valor& respuesta, const std::string& respaldo) const {
        const std::string e = respuesta.texto("error");
        return e.empty() ? respaldo : e;
    }
    // The quest list is fetched at the next frame.
    virtual void misiones_ya() {}
    // Stops the automatic walk toward a quest goal.
    virtual void parar_guia() {}

    // ---- the gathering plants
    virtual bool recolectando() const { return false; }
    virtual bool hay_plantas() const { return false; }
    // The plant nearest the point within the radius, -1 for none.
    virtual int planta_cerca(glm::vec2 /*punto*/, double /*radio*/) const { return -1; }
    virtual void ir_a_planta(int /*indice*/, bool /*automatico*/) {}
};

}  // namespace velmora
