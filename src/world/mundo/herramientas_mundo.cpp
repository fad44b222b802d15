/*
 * Makes the developer tools named by the switches, once, and answers their questions about the
 * scene. cuadro() copies the viewer's switches, looks each requested tool up in the table by name
 * and adds the made node to the scene. The getters read the scene state at the time of the call,
 * so a tool sees the present hero or view and has to expect null where there is none.
 */
#include "world/mundo/herramientas_mundo.h"

#include <map>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista3d.h"
#include "world/actores/entidades.h"
#include "world/herramientas/cinematica.h"
#include "world/herramientas/fotos_guia.h"
#include "world/herramientas/listar_monstruos.h"
#include "world/herramientas/mirar_mascotas.h"
#include "world/herramientas/mirar_modelo.h"
#include "world/herramientas/retratos_piezas.h"
#include "world/herramientas/revisar_poses.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/mundo.h"

namespace velmora {
namespace {

std::vector<std::string> textos(const motor::Valor& l) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < l.tam(); ++i) r.push_back(l.en(i).a_texto());
    return r;
}

// The output folder of a tool; a record without "en_datos" counts as false.
SalidaHerramienta salida(const motor::Valor& m) { return {m.texto("carpeta"), m.logico("en_datos", false)}; }

const std::map<std::string, HerramientasMundo::Hacer>& tabla() {
    using V = motor::Valor;
    using E = EscenaHerramientas;
    // Built on first use and kept until the program ends, so the pointers maker() gives out stay
    // valid. A new tool needs an entry here under the same name the switch table stores.
    static const std::map<std::string, HerramientasMundo::Hacer> T = {
        {"cinematica",
         [](E& e, const V& m) { return std::make_unique<Cinematica>(e, m.texto("plan_json"), m.texto("carpeta")); }},
        {"fotos_guia",
         [](E& e, const V& m) { return std::make_unique<FotosGuia>(e, m.texto("lista_json"), salida(m)); }},
        {"retratos_piezas",
         [](E& e, const V& m) { return std::make_unique<RetratosPiezas>(e, m.texto("lista_json"), salida(m)); }},
        {"listar_monstruos", [](E& e, const V&) { return std::make_unique<ListarMonstruos>(e); }},
        {"revisar_poses", [](E& e, const V&) { return std::make_unique<RevisarPoses>(e); }},
        {"mirar_modelo",
         [](E& e, const V& m) {
             // Reads the list that cuadro() copied, so that list has to be filled before any maker
             // runs.
             return std::make_unique<MirarModelo>(e, MirarModelo::leer(m, e.interruptores_mirar()));
         }},
        {"mirar_mascotas",
         [](E& e, const V& m) { return std::make_unique<MirarMascotas>(e, textos(m.obtener("lista", V()))); }},
    };
    return T;
}

}  // namespace

HerramientasMundo::HerramientasMundo(Mundo& m) : _m(m) {}

const HerramientasMundo::Hacer* HerramientasMundo::maker(const std::string& nombre) {
    auto it = tabla().find(nombre);
    return it == tabla().end() ? nullptr : &it->second;
}

std::vector<std::string> HerramientasMundo::nombres() {
    std::vector<std::string> r;
    for (const auto& [n, h] : tabla()) r.push_back(n);
    return r;
}

// The flag is set before the work, so each later call returns at once.
void HerramientasMundo::cuadro() {
    if (_hechas) return;
    _hechas = true;
    for (const auto& i : _m.s.op.mirar) _mirar.emplace_back(i.nombre, i.valor);
    for (const HerramientaPrueba& h : _m.s.op.herramientas) {
        const Hacer* hacer = maker(h.nombre);
        if (!hacer) {
            motor::avisar("[mundo] herramienta desconocida: " + h.nombre);
            continue;
        }
        // The scene takes ownership of the node; a maker that gives null adds nothing and the loop
        // goes on.
        if (std::unique_ptr<motor::Nodo> n = (*hacer)(*this, h.miembros)) _m.agregar(std::move(n));
    }
}

motor::Nodo3D* HerramientasMundo::nodo_heroe() { return _m.s.heroe; }
Figura* HerramientasMundo::figura_heroe() {
    auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe);
    return h ? h->figura() : nullptr;
}
const Terreno* HerramientasMundo::terreno() { return _m.s.terreno; }
bool HerramientasMundo::cargando() const { return _m.s.cargando; }
motor::Nodo3D* HerramientasMundo::actores() { return _m.actores().actores(); }
Efectos* HerramientasMundo::efectos() { return _m.s.efectos; }
// Without a 3D view the scene node itself is given, so the result is not null.
motor::Nodo* HerramientasMundo::mundo() { return _m.s.vista ? static_cast<motor::Nodo*>(_m.s.vista) : &_m; }
motor::LuzSol* HerramientasMundo::sol() { return _m.s.sol; }
motor::Camara3D* HerramientasMundo::camara() { return _m.s.vista ? _m.s.vista->camara() : nullptr; }

const motor::Entorno3D* HerramientasMundo::entorno() { return _m.s.vista ? &_m.s.vista->entorno : nullptr; }

// Ends the program with this code through the tree; a scene outside a tree ignores the call.
void HerramientasMundo::terminar(int codigo) {
    if (motor::Arbol* a = _m.arbol()) a->salir(codigo);
}

}  // namespace velmora
