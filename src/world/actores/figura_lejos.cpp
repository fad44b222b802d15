// The body's far version: each body mesh gets the mesh of the same name of
// models/<model>_lod.glb as its far mesh, with the range of the running
// graphics level (sooner on a software renderer, which also casts the far
// version's shadow), followed while the level changes.
#include <algorithm>

#include "core/quality.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"

namespace velmora {

namespace {

void mallas_de(motor::Nodo& n, std::vector<motor::InstanciaMalla*>& fuera) {
    if (auto* m = dynamic_cast<motor::InstanciaMalla*>(&n)) fuera.push_back(m);
    for (std::size_t i = 0; i < n.num_hijos(); ++i) mallas_de(*n.hijo(i), fuera);
}

}  // namespace

double Figura::rango_lejos(int nivel, bool software) {
    const auto n = static_cast<std::size_t>(std::clamp(nivel, 0, static_cast<int>(LEJOS.size()) - 1));
    return software ? LEJOS_SOFTWARE[n] : LEJOS[n];
}

double Figura::rango_lejos() {
    const Quality* q = Quality::uno();
    return rango_lejos(q ? q->nivel : 1, motor::dibuja_en_software());
}

void Figura::_montar_lejos() {
    _con_lejos.clear();
    _rango_lejos = -1.0;
    if (!cuerpo || es_modular()) return;
    const std::string ruta = "models/" + modelo_nombre + "_lod.glb";
    if (!motor::Recursos::global().existe(ruta)) return;
    const std::shared_ptr<motor::Modelo> lejos = motor::Modelo::cargar(ruta);
    if (!lejos) return;
    std::vector<motor::InstanciaMalla*> mallas;
    mallas_de(*cuerpo, mallas);
    for (motor::InstanciaMalla* m : mallas) {
        if (!m->malla()) continue;
        for (std::size_t i = 0; i < lejos->num_mallas(); ++i) {
            const std::shared_ptr<motor::Malla>& l = lejos->malla(i);
            if (!l || l->nombre() != m->malla()->nombre()) continue;
            m->poner_malla_lejos(l, 0.0f);
            _con_lejos.emplace_back(m);
            break;
        }
    }
    _mirar_lejos();
}

void Figura::_mirar_lejos() {
    if (_con_lejos.empty()) return;
    const double rango = rango_lejos();
    const bool sombra = motor::dibuja_en_software();
    if (rango == _rango_lejos && sombra == _sombra_lejos) return;
    _rango_lejos = rango;
    _sombra_lejos = sombra;
    for (const auto& m : _con_lejos)
        if (m) {
            m->poner_desde_lejos(static_cast<float>(rango));
            m->poner_sombra_lejos(sombra);
        }
}

}  // namespace velmora
