/*
 * Keeps a map's moving walls in step with the phase in the server's records. A record enters
 * through actualizar, the reply to its request goes to aplicar, and that rewrites the terrain
 * grid, builds a new wall root, places the exit marker and emits cambio. From then on avanzar, run
 * every frame, drives the change through the shared progress _t: _nuevos grows, _viejos shrinks
 * and is released at the end. The node tree owns both roots and the pointers here only refer to
 * them, so each soltar is followed by clearing or replacing its pointer.
 */
#include "world/entorno/laberinto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/audio.h"
#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/base/log.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/primitivas.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/marcas_suelo.h"
#include "world/entorno/materiales_entorno.h"
#include "world/entorno/terreno.h"

namespace velmora {

namespace {

constexpr int MURALLA = codigo(Casilla::MURALLA);
constexpr int PISO = codigo(Casilla::PISO);

// The wall block: 1 × 2 × 1 with its base at the origin.
std::shared_ptr<motor::Malla> malla_muro() {
    // Built on first use, then shared by the wall nodes of every layout, so a phase change creates
    // only nodes and instances.
    static std::shared_ptr<motor::Malla> m;
    if (!m) {
        motor::ArreglosMalla a = motor::primitivas::caja({1.0f, 2.0f, 1.0f});
        for (auto& p : a.posiciones) p.y += 1.0f;
        m = motor::Malla::desde(std::move(a));
    }
    return m;
}

// Anything but a list of exactly two numbers gives {-1, -1}, which aplicar reads as no exit and
// answers by hiding the marker.
glm::ivec2 par(const motor::Valor& v) {
    if (!v.es_lista() || v.tam() != 2 || !v.en(0).es_numero() || !v.en(1).es_numero()) return {-1, -1};
    return {casilla_leida(v.en(0).a_real()), casilla_leida(v.en(1).a_real())};
}

}  // namespace

Laberinto::Laberinto() : motor::Nodo3D("Laberinto") { poner_proceso(true); }

Laberinto::~Laberinto() = default;

void Laberinto::actualizar(const motor::Valor& lab) {
    // Refreshed before the early return, so falta_s follows a moved end time even while the phase
    // stays the same.
    hasta_ms = lab.entero("hasta", 0);
    ola = lab.ent("ola", 1);
    olas = lab.ent("olas", 5);
    // A record without `f` reads as -1, which equals the initial phase, so it sends no request
    // before the first layout.
    if (lab.ent("f", -1) == fase || _pidiendo) return;
    Net* net = _net ? _net : Net::uno();
    if (!net) return;
    // Raised before the request goes out and lowered first thing in the reply, on failure too;
    // otherwise one failed answer would block every later request.
    _pidiendo = true;
    net->pedir(CAMINO, motor::Valor::nuevo_dic(), ReplyCallback(this, [this](bool ok, const ApiReply& r) {
                   _pidiendo = false;
                   if (!ok) {
                       motor::avisar("[laberinto] no llegó el trazado: " + r.texto("code"));
                       return;
                   }
                   aplicar(r);
               }));
}

int Laberinto::falta_s() const {
    std::int64_t ahora = 0;
    if (_reloj_srv) {
        ahora = _reloj_srv();
    } else if (const Ses* s = Ses::uno()) {
        ahora = s->ahora_srv();
    }
    if (ahora <= 0) return 0;  // no server clock yet
    // Fractions are cut off: 1999 ms left gives 1. The clamp works on 64 bits before the cast, so
    // a past end gives 0 and a very distant one cannot overflow the int.
    return static_cast<int>(std::clamp<std::int64_t>((hasta_ms - ahora) / 1000, 0, std::numeric_limits<int>::max()));
}

void Laberinto::aplicar(const motor::Valor& r) {
    if (r.ent("activo", 0) != 1) return;
    // Must be read before fase is overwritten. It decides whether the walls stand at full height
    // at once or start the animated change.
    const bool primera = fase < 0;
    fase = r.ent("f", 0);
    salida = par(r.obtener("sal"));
    const motor::Valor muros = r.obtener("muros");
    _escribir_rejilla(muros);
    // At most two roots are kept. If a layout arrives while walls are still moving, the sinking
    // root is released now and the rising one takes its place.
    if (_nuevos) {
        if (_viejos) soltar(_viejos);
        _viejos = _nuevos;
    }
    _nuevos = _construir_muros(muros);
    _t = primera ? 1.0 : 0.0;
    if (primera && _viejos) {
        soltar(_viejos);
        _viejos = nullptr;
    }
    _nuevos->poner_escala(glm::vec3(1.0f, primera ? 1.0f : 0.02f, 1.0f));
    // A root caught halfway up is set to full height, because avanzar lowers the old walls
    // starting from 1.
    if (_viejos) _viejos->poner_escala(glm::vec3(1.0f));
    if (!_salida) _crear_salida();
    _salida->poner_visible(salida.x >= 0);
    if (salida.x >= 0) {
        const float x = static_cast<float>(salida.x), z = static_cast<float>(salida.y);
        _salida->poner_posicion({x, terreno ? terreno->altura(x, z) : 0.0f, z});
    }
    if (!primera) {
        if (sonar)
            sonar("morir", 0.6, 0.55);
        else if (Audio* a = Audio::uno())
            a->sonar("morir", 0.6, 0.55);
        if (sacudir) sacudir(0.8f);
    }
    // Emitted last, so listeners find the grid, the walls, the exit and fase already updated.
    cambio.emitir(fase);
}

void Laberinto::_escribir_rejilla(const motor::Valor& muros) {
    if (!terreno || !muros.es_lista()) return;
    std::vector<std::vector<std::uint8_t>> filas = terreno->tiles().filas();
    bool cambio_algo = false;
    // Only the area common to the layout, the terrain and the copied rows is visited; tiles beyond
    // a short row or list keep their codes.
    const std::size_t alto = std::min({muros.tam(), static_cast<std::size_t>(std::max(0, terreno->alto())), filas.size()});
    for (std::size_t y = 0; y < alto; ++y) {
        const std::string fila = muros.en(y).a_texto();
        const std::size_t ancho =
            std::min({fila.size(), static_cast<std::size_t>(std::max(0, terreno->ancho())), filas[y].size()});
        for (std::size_t x = 0; x < ancho; ++x) {
            // A '1' makes the tile a wall whatever it was. Without one, only a wall tile changes,
            // so other codes survive where no wall stood.
            std::uint8_t& c = filas[y][x];
            const std::uint8_t antes = c;
            if (fila[x] == '1')
                c = MURALLA;
            else if (c == MURALLA)
                c = PISO;
            cambio_algo = cambio_algo || c != antes;
        }
    }
    // A layout that changes no tile publishes no new grid.
    if (cambio_algo) terreno->poner_rejilla(std::make_shared<const RejillaCasillas>(filas));
}

motor::Nodo3D* Laberinto::_construir_muros(const motor::Valor& muros) {
    auto raiz = std::make_unique<motor::Nodo3D>("muros");
    const float nivel = terreno ? terreno->altura(static_cast<float>(terreno->ancho()) / 2.0f,
                                                  static_cast<float>(terreno->alto()) / 2.0f)
                                : 0.0f;
    // The root stands at the walls' level, so scaling it in height keeps their feet there.
    raiz->poner_posicion({0.0f, nivel, 0.0f});
    // Transforms grouped by block: tile (35, 7) goes to block (2, 0).
    std::map<std::pair<int, int>, std::vector<float>> bloques;
    for (std::size_t y = 0; muros.es_lista() && y < muros.tam(); ++y) {
        const std::string fila = muros.en(y).a_texto();
        for (std::size_t x = 0; x < fila.size(); ++x) {
            if (fila[x] != '1') continue;
            // Tiles with both coordinates even get a block 12 % taller, 2.24 units instead of 2.
            // The 12 floats are three matrix rows of four, each ending in its translation, so the
            // layout's row number becomes world z.
            const float k = (x % 2 == 0 && y % 2 == 0) ? 1.12f : 1.0f;
            const float r[12] = {1, 0, 0, static_cast<float>(x), 0, k, 0, 0, 0, 0, 1, static_cast<float>(y)};
            auto& v = bloques[{static_cast<int>(x) / BLOQUE, static_cast<int>(y) / BLOQUE}];
            v.insert(v.end(), r, r + 12);
        }
    }
    // _arte_propio tells an injected null from no injection: after poner_arte(nullptr) the recipe
    // is used, not the running Arte.
    Arte* arte = _arte_propio ? _arte : Arte::uno();
    std::shared_ptr<motor::Material> mat;
    if (arte)
        mat = arte->mat("piedra", motor::Color(0.72f, 0.7f, 0.78f));
    else
        mat = MaterialesEntorno::receta(nullptr, "piedra");
    const Quality* q = Quality::uno();
    const bool sombra = sombras ? sombras() : (q && q->sombras);
    // 82 applies without a Quality or with a distance that is not positive. Each node then gets
    // one block side more, here 98.
    const double dist = distancia ? distancia() : (q && q->distancia > 0 ? q->distancia : 82.0);
    for (auto& [clave, reales] : bloques) {
        auto n = std::make_unique<motor::MallaInstanciada>("muros " + std::to_string(clave.first) + "," +
                                                           std::to_string(clave.second));
        n->poner_malla(malla_muro());
        n->poner_material(mat);
        n->poner_transformaciones(reales);
        n->poner_proyecta_sombra(sombra);
        n->poner_fin_visibilidad(static_cast<float>(dist + BLOQUE));
        raiz->agregar(std::move(n));
    }
    return static_cast<motor::Nodo3D*>(agregar(std::move(raiz)));
}

int Laberinto::cuantos_muros() const {
    // Walls that are still sinking hang under _viejos and are not counted.
    if (!_nuevos) return 0;
    int n = 0;
    for (std::size_t i = 0; i < _nuevos->num_hijos(); ++i)
        if (auto* m = dynamic_cast<motor::MallaInstanciada*>(_nuevos->hijo(i))) n += static_cast<int>(m->cuenta());
    return n;
}

void Laberinto::_crear_salida() {
    // Built once and left hidden; aplicar moves and shows this same node for each later layout.
    auto s = std::make_unique<motor::Nodo3D>("salida");
    auto b = MarcasSuelo::brillo(2.4f, {0.4f, 1.0f, 0.7f}, 1.6f);
    b->poner_posicion({0.0f, 0.05f, 0.0f});
    s->agregar(std::move(b));
    auto c = MarcasSuelo::columna(0.55f, 0.75f, 7.0f, {0.3f, 1.0f, 0.65f}, 0.35f);
    c->poner_posicion({0.0f, 3.5f, 0.0f});
    s->agregar(std::move(c));
    s->poner_visible(false);
    _salida = static_cast<motor::Nodo3D*>(agregar(std::move(s)));
}

void Laberinto::avanzar(double delta) {
    // Comes before the early return, so the marker keeps turning when the walls are at rest.
    if (_salida && _salida->visible()) _salida->rotar({0.0f, 1.0f, 0.0f}, static_cast<float>(0.8 * delta));
    if (_t >= 1.0 || !_nuevos) return;
    _t = std::min(1.0, _t + delta / SUBIDA_S);
    // Smoothstep, slow at both ends: at _t = 0.25 the new walls have 0.156 of their height and the
    // old ones 0.844. The lower limit of 0.02 keeps the scale off zero, which would make the
    // transform singular.
    const double a = _t * _t * (3.0 - 2.0 * _t);
    _nuevos->poner_escala(glm::vec3(1.0f, static_cast<float>(std::max(0.02, a)), 1.0f));
    if (_viejos) _viejos->poner_escala(glm::vec3(1.0f, static_cast<float>(std::max(0.02, 1.0 - a)), 1.0f));
    if (_t >= 1.0 && _viejos) {
        soltar(_viejos);
        _viejos = nullptr;
    }
}

}  // namespace velmora
