/*
 * Counts time down each frame and, when the countdown runs out, plays every listed effect kind and
 * power once around the node it stands by. The constructor turns on the frame update that drives
 * `procesar`, which calls `mostrar`; calling `mostrar` directly plays an extra round and leaves
 * the countdown alone.
 */
#include "world/efectos/muestra_efectos.h"

#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "world/efectos/efectos.h"

namespace velmora {

MuestraEfectos::MuestraEfectos(Efectos* efectos, motor::Nodo3D* junto_a, std::vector<std::string> kinds,
                               std::vector<std::string> poderes, int clase)
    : motor::Nodo("muestra_efectos"),
      _efectos(efectos),
      _junto_a(junto_a),
      _kinds(std::move(kinds)),
      _poderes(std::move(poderes)),
      _clase(clase) {
    poner_proceso(true);
}

void MuestraEfectos::procesar(double delta) {
    _falta -= delta;
    if (_falta > 0.0) return;
    // Adding the period instead of setting it keeps the overshoot: at -0.1 the next wait is 2.1 s,
    // so rounds don't drift.
    _falta += CADA_S;
    mostrar();
}

void MuestraEfectos::mostrar() {
    Efectos* e = _efectos.get();
    motor::Nodo3D* n = _junto_a.get();
    if (!e || !n) return;
    ++_rondas;
    const glm::vec3 base = n->posicion_global();
    const glm::vec3 lado(1.0f, 0.0f, 0.0f), frente(0.0f, 0.0f, -1.0f);
    auto en_fila = [&](std::size_t i, std::size_t total) {
        // Centres the row on the node: three entries stand at -2.4, 0 and 2.4 along x, a single
        // one at 0.
        return base + lado * ((static_cast<float>(i) - (static_cast<float>(total) - 1.0f) / 2.0f) * PASO);
    };
    for (std::size_t i = 0; i < _kinds.size(); ++i)
        e->lanzar(_kinds[i], en_fila(i, _kinds.size()) + frente * DELANTE, 1.0f, frente);
    const Elenco* elenco = Elenco::uno();
    for (std::size_t i = 0; i < _poderes.size(); ++i) {
        const std::string& id = _poderes[i];
        const SkillInfo* s = elenco ? elenco->poder(id) : nullptr;
        const std::string fx = s ? s->fx : "nova";
        const glm::vec3 desde = en_fila(i, _poderes.size());
        const glm::vec3 hasta = desde + frente * DELANTE;
        if (s && s->tipo == "buff") {
            e->poder_aura(id, _clase, desde);
            continue;
        }
        e->poder_lanzado(id, _clase, desde, frente, fx, hasta);
        e->poder_impacto(id, _clase, fx, hasta, 1.0f, hasta - desde, 0.25f, true);
    }
}

}  // namespace velmora
