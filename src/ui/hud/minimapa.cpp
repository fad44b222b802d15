/*
 * Keeps the minimap's state and answers input; the drawing code reads what is worked out here.
 * armar() turns a terrain into RGB bytes and marks the texture stale, medir() derives both squares
 * from the screen size, and each drawing asks marcadores() and miembros() for fresh lists. An
 * empty _bytes stands for "no map" and stops taps as well as drawing. Positions come from two
 * mappings, en_pequeno() for the turned square and rect_imagen() with k_grande() for the full map;
 * tomar() inverts the second to find a tapped tile.
 */
#include "ui/hud/minimapa.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/teclas.h"
#include "motor/plataforma/ventana.h"
#include "net/ses.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/terreno.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;
using motor::Valor;

namespace {
constexpr motor::Color ORO_NPC{1.0f, 0.82f, 0.3f};
constexpr motor::Color VIOLETA{0.72f, 0.38f, 1.0f};
constexpr motor::Color AMARILLO{1.0f, 0.95f, 0.2f};
constexpr motor::Color PURPURA{0.68f, 0.28f, 0.86f};
constexpr motor::Color ROJO{0.95f, 0.25f, 0.2f};
constexpr motor::Color VERDE{0.3f, 0.92f, 0.4f};
constexpr motor::Color AZUL{0.38f, 0.62f, 1.0f};
constexpr motor::Color PASTO_POR_DEFECTO{0.10f, 0.20f, 0.06f};  // linear

glm::vec2 tam_pantalla() {
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return Estilo::dispositivo().pantalla;
}

// Clamping comes before the rounding, since a value above 1 would wrap in eight bits: 1.2 gives
// 255, and 0.5 gives 128 (127.5 rounded away from zero).
std::uint8_t canal(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

motor::Color por(const motor::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

Minimapa::Minimapa() : motor::Capa(ORDEN_PEQUENO, "Minimapa") {
    poner_proceso(true);
    poner_entrada(true);
    _fuente = Estilo::fuente();
    medir(tam_pantalla());
}

Minimapa::~Minimapa() = default;

// ------------------------------------------------------------------ picture

motor::Color Minimapa::color_casilla(int codigo, const Color& pasto) {
    // Codes 0, 4 and 9 are darker shades of the given grass and follow the theme, while the other
    // listed codes have fixed colours. An unlisted code comes out as plain grass, so a new kind of
    // tile needs its own case to stand out.
    switch (codigo) {
        case 0:
            return por(pasto, 0.85f);
        case 1:
            return {0.62f, 0.52f, 0.36f};
        case 2:
            return {0.08f, 0.12f, 0.18f};
        case 3:
            return {0.42f, 0.42f, 0.44f};
        case 4:
            return por(pasto, 0.55f);
        case 5:
        case 7:
            return {0.70f, 0.64f, 0.52f};
        case 6:
            return {0.55f, 0.30f, 0.22f};
        case 8:
            return {0.30f, 0.28f, 0.27f};
        case 9:
            return por(pasto, 0.75f);
        default:
            return pasto;
    }
}

// The old picture is dropped first, so a null or zero-sized terrain leaves the minimap empty. The
// terrain is read only during this call: later changes to its tiles need another armar() to show.
void Minimapa::armar(const Terreno* t, const ThemeColours* tema) {
    _bytes.clear();
    _ancho = _alto = 0;
    _textura.reset();
    if (t && t->ancho() > 0 && t->alto() > 0) {
        const motor::Color pasto = (tema ? tema->pasto_a : PASTO_POR_DEFECTO).a_srgb();
        _ancho = t->ancho();
        _alto = t->alto();
        // Three bytes a tile, row after row: tile (x, y) starts at (y * _ancho + x) * 3, and a 200
        // by 100 map takes 60000 bytes. Widening before the product keeps a large map from
        // overflowing int.
        _bytes.resize(static_cast<std::size_t>(_ancho) * static_cast<std::size_t>(_alto) * 3);
        // One colour per drawn code, worked out once: a large map costs a
        // look-up a tile.
        std::array<std::array<std::uint8_t, 3>, 256> colores{};
        for (int k = 0; k < 256; ++k) {
            const motor::Color c = color_casilla(k, pasto);
            colores[static_cast<std::size_t>(k)] = {canal(c.r), canal(c.g), canal(c.b)};
        }
        // Past each given row every tile is wall: a map larger than its rows
        // costs its rows and a fill.
        const auto& muro = colores[static_cast<std::size_t>(codigo(Casilla::MURALLA))];
        const RejillaCasillas& filas = t->tiles();
        std::size_t i = 0;
        for (int y = 0; y < _alto; y++) {
            const int dados = std::min(_ancho, filas.largo(y));
            for (int x = 0; x < _ancho; x++) {
                const auto& c = x < dados ? colores[static_cast<std::size_t>(t->casilla_vista(x, y)) & 0xff] : muro;
                _bytes[i++] = c[0];
                _bytes[i++] = c[1];
                _bytes[i++] = c[2];
            }
        }
    }
    // al_dibujar() uploads the bytes when it sees this flag. No texture is created here, so a
    // picture can be built before a GL context exists.
    _textura_vieja = true;
    medir();
}

// ------------------------------------------------------------------ layout

void Minimapa::medir() { medir(_tam.x > 0 ? _tam : tam_pantalla()); }

// With s = 1, no menu and a 1920 by 1080 screen, the small square starts at x = 1920 - 96 - 170 =
// 1654, y = 58, and the full map's square has a side of 1080 - 80 = 1000 and starts at (460, 40).
void Minimapa::medir(glm::vec2 pantalla) {
    _tam = pantalla;
    const float s = _s = Estilo::escala_ui(pantalla.y, 0.55f, 1.35f);
    float menu_ancho = 96 * s;
    if (const MenuLateral* m = menu.get(); m && m->ancho_ocupado() > 0) menu_ancho = m->ancho_ocupado() + 26 * s;
    _pequeno = {pantalla.x - menu_ancho - LADO * s, 58 * s, LADO * s, LADO * s};
    const float lado = std::min(pantalla.x, pantalla.y) - 80 * s;
    _cuadro_grande = {(pantalla.x - lado) / 2, (pantalla.y - lado) / 2, lado, lado};
    redibujar();
}

// The smaller ratio fits the whole map without distortion: 200 by 100 tiles in a square of 1000
// give min(5, 10) = 5, so rect_imagen() is 1000 by 500. Without a map it is 0, which must be ruled
// out before dividing by it.
float Minimapa::k_grande() const {
    if (_ancho <= 0 || _alto <= 0) return 0;
    return std::min(_cuadro_grande.ancho / static_cast<float>(_ancho), _cuadro_grande.alto / static_cast<float>(_alto));
}

Minimapa::Rect Minimapa::rect_imagen() const {
    const float k = k_grande();
    const float w = k * static_cast<float>(_ancho), h = k * static_cast<float>(_alto);
    const glm::vec2 c = _cuadro_grande.centro();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void Minimapa::abrir_grande(bool si) {
    _grande = si;
    poner_orden(_grande ? ORDEN_GRANDE : ORDEN_PEQUENO);
    redibujar();
}

// ------------------------------------------------------------------ what is shown

float Minimapa::giro() const {
    const CamaraJuego* c = camara.get();
    return c ? c->giro : 0.0f;
}

glm::vec2 Minimapa::_pos_heroe() const {
    const motor::Nodo3D* h = heroe.get();
    if (!h) return {0, 0};
    return {h->posicion().x, h->posicion().z};
}

// Forward is -z in the hero's own space. Dropping the height can leave a vector shorter than 1, so
// _flecha() normalises it.
glm::vec2 Minimapa::_frente_heroe() const {
    const motor::Nodo3D* h = heroe.get();
    if (!h) return {0, -1};
    const glm::vec3 f = h->rotacion() * glm::vec3(0, 0, -1);
    return {f.x, f.z};
}

glm::vec2 Minimapa::en_pequeno(glm::vec2 p) const {
    const float k = LADO * _s / CASILLAS_VISTAS, a = giro();
    const glm::vec2 o = (p - _pos_heroe()) * k;
    const float c = std::cos(a), s = std::sin(a);
    return _pequeno.centro() + glm::vec2{c * o.x - s * o.y, s * o.x + c * o.y};
}

bool Minimapa::dentro_pequeno(glm::vec2 p, float margen) const {
    const glm::vec2 d = en_pequeno(p) - _pequeno.centro();
    const float limite = LADO * _s / 2 - margen * _s;
    return std::abs(d.x) <= limite && std::abs(d.y) <= limite;
}

// Swings between 0 and 1 about once a second: 2 pi * 160 ms = 1005 ms.
double Minimapa::_pulso() const {
    const double ms = static_cast<double>(reloj_ms ? reloj_ms() : motor::Reloj::ms());
    return 0.5 + 0.5 * std::sin(ms / 160.0);
}

Valor Minimapa::_yo() const {
    if (yo) return yo();
    if (const Ses* s = Ses::uno()) return s->yo;
    return Valor::nuevo_dic();
}

std::string Minimapa::_nombre_mapa(const std::string& id) const {
    if (nombre_mapa) return nombre_mapa(id);
    return Mapas::nombre_de(id);
}

std::vector<Minimapa::Marcador> Minimapa::marcadores() const {
    std::vector<Marcador> lista;
    const float pulso = static_cast<float>(_pulso());
    if (npcs)
        for (const Npc& n : npcs()) {
            if (n.rol == "escondido")
                lista.push_back({n.p, VIOLETA.mezcla({1, 1, 1}, pulso / 2), 4.5f + 1.5f * pulso, true});
            else
                lista.push_back({n.p, ORO_NPC, 3.2f});
        }
    const std::int64_t mi_grupo = _yo().dic("party").entero("id", 0);
    if (actores)
        for (const Actor& a : actores()) {
            if (a.muriendo || !a.d.es_dic() || a.d.vacio()) continue;
            if (a.mob) {
                if (a.d.entero("b", 0) == 1 || a.d.texto("c").starts_with("gold_"))
                    lista.push_back({a.p, AMARILLO, 3.4f});
                else if (a.d.entero("ev", 0) == 1)
                    lista.push_back({a.p, PURPURA, 3.0f});
                else
                    lista.push_back({a.p, ROJO, 2.4f});
            } else {
                // 0 means no party. Without the first test, a player outside any party would match
                // others whose record has no "pt", and they would turn green.
                const bool mio = mi_grupo != 0 && a.d.entero("pt", 0) == mi_grupo;
                lista.push_back({a.p, mio ? VERDE : AZUL, 2.8f});
            }
        }
    return lista;
}

std::vector<Minimapa::Miembro> Minimapa::miembros() const {
    std::vector<Miembro> lista;
    const Valor me = _yo();
    const std::int64_t mi_id = me.entero("id", 0);
    std::vector<std::int64_t> vistos;
    auto tomar = [&](const Valor& m, bool grupo) {
        const std::int64_t id = m.entero("id", 0);
        lista.push_back({m.texto("n", "?"),
                         m.texto("map"),
                         {static_cast<float>(m.entero("x", 0)) + 0.5f, static_cast<float>(m.entero("y", 0)) + 0.5f},
                         grupo});
        vistos.push_back(id);
    };
    // The party is read first, so someone in both lists appears once, as a party member. The own
    // record is skipped by id in both.
    const Valor grupo = me.dic("party").lista("m");
    for (std::size_t i = 0; i < grupo.tam(); i++) {
        const Valor m = grupo.en(i);
        if (!m.es_dic() || m.entero("id", 0) == mi_id || m.entero("on", 0) != 1) continue;
        tomar(m, true);
    }
    const Valor clan = me.dic("clan").lista("m");
    for (std::size_t i = 0; i < clan.tam(); i++) {
        const Valor m = clan.en(i);
        if (!m.es_dic() || m.entero("id", 0) == mi_id) continue;
        if (std::find(vistos.begin(), vistos.end(), m.entero("id", 0)) != vistos.end()) continue;
        tomar(m, false);
    }
    return lista;
}

// ------------------------------------------------------------------ frame and taps

void Minimapa::paso(double delta) {
    // Without a window tam_pantalla() gives Estilo's device size, which would replace a size
    // handed to medir() on the next frame; hence the second test.
    if (const glm::vec2 t = tam_pantalla(); t != _tam && motor::Ventana::actual()) medir(t);
    _refresco += delta;
    if (_refresco >= REFRESCO) {
        _refresco = 0;
        redibujar();
    }
}

void Minimapa::tomar(Evento& e) {
    if (Estilo::eco(e) || e.manejado || !visible_en_arbol() || _bytes.empty() || (tapado && tapado())) return;
    if (e.tipo == TipoEvento::TECLA) {
        if (Estilo::escribiendo(e)) return;
        if (e.pulsado && !e.repeticion && e.codigo == motor::tecla::TAB) {
            abrir_grande(!_grande);
            e.marcar_manejado();
        }
        return;
    }
    const bool presion =
        (e.tipo == TipoEvento::TOQUE && e.pulsado) || (e.tipo == TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1);
    if (!presion) return;
    const glm::vec2 p = a_local({e.x, e.y});
    if (const MenuLateral* m = menu.get(); m && m->ocupa(p)) return;
    if (!_grande) {
        // The 4 * _s margin is the frame _alrededor() draws, so a press on the border counts too.
        if (!_pequeno.crecido(4 * _s).contiene(p)) return;
        abrir_grande(true);
        SonidoHud::sonar("abrir", 0.6);
        e.marcar_manejado();
        return;
    }
    // The full map closes wherever the press fell, and before ir_a is emitted, so listeners find
    // the small map back. The rectangle below depends on the layout, not on _grande.
    abrir_grande(false);
    e.marcar_manejado();
    const Rect img = rect_imagen();
    const float k = k_grande();
    if (img.contiene(p) && k > 0) {
        // With the picture at (460, 290) and k = 5, a press at (711, 402) gives 50.2 and 22.4, so
        // tile (50, 22). The clamp keeps a press that divides out to _ancho or _alto on the last
        // tile.
        const glm::ivec2 casilla{static_cast<int>(std::floor((p.x - img.x) / k)),
                                 static_cast<int>(std::floor((p.y - img.y) / k))};
        ir_a.emitir(glm::ivec2{std::clamp(casilla.x, 0, _ancho - 1), std::clamp(casilla.y, 0, _alto - 1)});
    } else {
        SonidoHud::sonar("cerrar", 0.6);
    }
}

}  // namespace velmora
