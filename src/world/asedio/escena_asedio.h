// What the siege run uses of the world around it, as two small interfaces so
// that the fight runs (and is tested and measured) without a view.
//
// FigurasAsedio is the sink of the simulated figures: monsters and heroes are
// local figures of the snapshot actors (Entidades), shown, moved, hit and
// removed by id; FigurasEntidades is the real one over Entidades. It also
// names the pooled models the run's warm-up shows once in the pause (a
// monster type's, a hero body's) and dresses a pooled body in a hero look.
// EscenaAsedio is the world scene as the run sees it: the hero, floating
// numbers, the chat, the camera, effects at actors, the combat target, the
// status line and the screenshot. Every operation has a harmless default
// (nothing there, nothing done). Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "motor/base/vida.h"

namespace motor {
class Nodo;
}  // namespace motor

namespace velmora {

class Entidades;

class FigurasAsedio {
public:
    virtual ~FigurasAsedio() = default;
    virtual void poner(const motor::Valor& registro, bool monstruo) = 0;
    virtual void mover(std::int64_t id, double x, double z, double velocidad) = 0;
    virtual void vida(std::int64_t id, double fraccion) = 0;
    virtual void pega(std::int64_t id, glm::vec3 hacia, std::string_view clip) = 0;
    virtual void caer(std::int64_t id, bool cae) = 0;
    virtual void quitar(std::int64_t id) = 0;
    virtual void limpiar() = 0;
    // The model name of a monster type (and the pool learns its factory).
    virtual std::string preparar(const motor::Valor& tipo) = 0;
    // The pool model a hero's figure record is built on, empty when the pool
    // cannot make one; and dressing such a pooled figure in a look and back.
    virtual std::string cuerpo(const motor::Valor& /*registro*/) { return {}; }
    virtual void vestir(motor::Nodo& /*figura*/, const motor::Valor& /*look*/) {}
    virtual void desvestir(motor::Nodo& /*figura*/) {}
    // Where the figure stands, none when it is not shown.
    virtual std::optional<glm::vec3> posicion(std::int64_t id) const = 0;
    // The figure's height scale (1 when unknown).
    virtual float escala(std::int64_t /*id*/) const { return 1.0f; }
    virtual void animar(std::int64_t /*id*/, const std::string& /*clip*/, bool /*forzar*/) {}
    virtual void brillo(std::int64_t /*id*/, glm::vec3 /*color*/, float /*fuerza*/, float /*pulso*/) {}
};

// The figure sink over the snapshot actors; does nothing once they are gone
// (the scene may free them first when it leaves).
class FigurasEntidades : public FigurasAsedio {
public:
    explicit FigurasEntidades(Entidades& e);
    void poner(const motor::Valor& registro, bool monstruo) override;
    void mover(std::int64_t id, double x, double z, double velocidad) override;
    void vida(std::int64_t id, double fraccion) override;
    void pega(std::int64_t id, glm::vec3 hacia, std::string_view clip) override;
    void caer(std::int64_t id, bool cae) override;
    void quitar(std::int64_t id) override;
    void limpiar() override;
    std::string preparar(const motor::Valor& tipo) override;
    std::string cuerpo(const motor::Valor& registro) override;
    void vestir(motor::Nodo& figura, const motor::Valor& look) override;
    void desvestir(motor::Nodo& figura) override;
    std::optional<glm::vec3> posicion(std::int64_t id) const override;
    float escala(std::int64_t id) const override;
    void animar(std::int64_t id, const std::string& clip, bool forzar) override;
    void brillo(std::int64_t id, glm::vec3 color, float fuerza, float pulso) override;

private:
    motor::Ref<Entidades> _e;
};

class EscenaAsedio {
public:
    virtual ~EscenaAsedio() = default;
    // ---- the hero
    virtual bool hay_heroe() const { return false; }
    virtual glm::vec3 pos_heroe() const { return glm::vec3(0.0f); }
    virtual void heroe_animar(const std::string& /*clip*/) {}
    // The hero flinches from a hit.
    virtual void heroe_golpeado() {}
    // ---- what the player sees
    virtual void numero(glm::vec3 /*donde*/, const std::string& /*texto*/, bool /*critico*/,
                        const std::string& /*tipo*/) {}
    virtual void chat(const std::string& /*linea*/) {}
    virtual void sacudir(double /*fuerza*/) {}
    // An effect at an actor's figure (0: the hero).
    virtual void efecto_en(std::int64_t /*id*/, std::string_view /*tipo*/) {}
    // A power's impact at an actor's figure (0: the hero).
    virtual void poder_en(std::int64_t /*id*/, std::string_view /*poder*/, std::string_view /*tipo*/) {}
    // The status line (the log during play).
    virtual void aviso(const std::string& /*texto*/) {}
    // The text of a failed answer (the answer's `error`, else the fallback).
    virtual std::string motivo(const motor::Valor& respuesta, const std::string& respaldo) const {
        const std::string e = respuesta.texto("error");
        return e.empty() ? respaldo : e;
    }
    // Saves the screenshot and quits.
    virtual void sacar_foto() {}
    // ---- the combat controller
    virtual std::int64_t blanco() const { return 0; }
    virtual void soltar() {}
    virtual void poner_inventario(const motor::Valor& /*items*/) {}
    // ---- the view
    virtual std::optional<glm::vec3> camara() const { return std::nullopt; }
    // The town's realistic model set is on.
    virtual bool realista() const { return false; }
    // A camera occluder (the world's town, when there is one).
    virtual void sumar_tapa(glm::vec3 /*pie*/, float /*radio*/, float /*alto*/) {}
};

}  // namespace velmora
