/*
 * Finds the picture of an item through caches of item, kind and potion pictures, and hands over to
 * the polygon shapes when there is none. An item code goes from unknown to pending to settled
 * inside textura_objeto, which asks the loader for its state only when called, so a background
 * load enters the cache when the same code is looked up again. dibujar_objeto makes that lookup on
 * each draw and then walks down the fall-backs. The lookups share one Caches object, whose settled
 * entries stay until olvidar().
 */
#include "ui/marco/iconos.h"

#include <algorithm>
#include <unordered_map>

#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/sistema.h"
#include "ui/marco/cargador_texturas.h"

namespace velmora {

namespace {

// A code sits in pendientes while its load is under way and in objetos once settled, never in both
// when a call returns. Kind and potion pictures load in the foreground, so they have no pending
// state.
struct Caches {
    std::unordered_map<std::string, Iconos::TexturaPtr> objetos, tipos, pociones;  // nullptr: none
    std::unordered_map<std::string, std::string> pendientes;                       // code → path
};
Caches& caches() {
    static Caches c;
    return c;
}

// A picture by path through a cache that also remembers what is missing.
Iconos::TexturaPtr buscar(std::unordered_map<std::string, Iconos::TexturaPtr>& cache, const std::string& clave,
                          const std::string& ruta) {
    // A stored nullptr counts as a hit too, which is what spares a missing picture a new search on
    // each draw.
    if (auto it = cache.find(clave); it != cache.end()) return it->second;
    CargadorTexturas& c = CargadorTexturas::actual();
    // The name test comes first, so a name that is not plain never reaches the loader although
    // ruta was already built from it.
    Iconos::TexturaPtr t = nombre_llano(clave) && c.existe(ruta) ? c.cargar(ruta) : nullptr;
    cache.emplace(clave, t);
    return t;
}

// The number made by the leading digits: "3_x" gives 3, while an empty text or one that starts
// with a letter gives 0.
int numero_inicial(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // With n held to 1000000 after each digit, the next product is at most 10000009 and fits
        // an int, however long the run of digits.
        n = std::min(n * 10 + (c - '0'), 1000000);
    }
    return n;
}

}  // namespace

std::string Iconos::ruta_objeto(std::string_view codigo) { return "ui_objetos/" + std::string(codigo) + ".png"; }
std::string Iconos::ruta_tipo(std::string_view icono) { return "ui_iconos/obj_" + std::string(icono) + ".png"; }
std::string Iconos::ruta_pocion(std::string_view nombre) { return "ui_iconos/objeto_" + std::string(nombre) + ".png"; }

std::string Iconos::pocion_de(std::string_view codigo) {
    // substr(7) drops "pot_hp_": "pot_hp_3" gives 3 and the big bottle, while "pot_hp_2" or a code
    // without a digit there gives the small one.
    if (codigo.starts_with("pot_hp_")) return numero_inicial(codigo.substr(7)) >= 3 ? "potion_big" : "potion_hp";
    if (codigo.starts_with("pot_mp_")) return "potion_mp";
    if (codigo.starts_with("pot_cure")) return "potion_antidote";
    if (codigo.starts_with("pot_venom") || codigo.starts_with("elx")) return "elixir";
    return "potion";
}

Iconos::TexturaPtr Iconos::textura_tipo(std::string_view icono) {
    const std::string k(icono);
    return buscar(caches().tipos, k, ruta_tipo(k));
}

Iconos::TexturaPtr Iconos::textura_pocion(std::string_view nombre) {
    const std::string k(nombre);
    return buscar(caches().pociones, k, ruta_pocion(k));
}

Iconos::Resultado Iconos::textura_objeto(std::string_view codigo, std::string_view icono, bool esperar) {
    // dibujar_objeto passes false, yet on the web its lookups settle within the call as well.
    if (motor::Sistema::funciones().web) esperar = true;
    Caches& c = caches();
    CargadorTexturas& cargador = CargadorTexturas::actual();
    const std::string k(codigo);
    if (!c.objetos.count(k)) {
        const std::string ruta = ruta_objeto(k);
        const bool pendiente = c.pendientes.count(k) > 0;
        // A pending code passed both tests when it was requested, so they are not repeated. An
        // empty code settles as "no picture" without a log line; a bad one is logged once, since
        // the entry stored here answers from then on.
        if (!pendiente && (!nombre_llano(k) || !cargador.existe(ruta))) {
            if (!k.empty() && !nombre_llano(k)) motor::avisar("[iconos] código de objeto no válido: \"" + k + "\"");
            c.objetos.emplace(k, nullptr);
        } else if (esperar && !pendiente) {
            c.objetos.emplace(k, cargador.cargar(ruta));
        } else {
            if (!pendiente) {
                cargador.pedir(ruta);
                c.pendientes.emplace(k, ruta);
            }
            switch (cargador.estado(ruta)) {
                case CargadorTexturas::Estado::LISTA:
                    c.objetos.emplace(k, cargador.tomar(ruta));
                    break;
                case CargadorTexturas::Estado::PENDIENTE:
                    // Leaves the code in pendientes, so the next lookup asks for its state again.
                    if (!esperar) return {textura_tipo(icono), true};
                    // The load is already running: wait for that one instead of starting a second.
                    c.objetos.emplace(k, cargador.esperar(ruta));
                    break;
                default:  // failed (or lost): once more, now
                    // Whatever this gives is stored, nullptr included, so there is no third
                    // attempt.
                    c.objetos.emplace(k, cargador.cargar(ruta));
                    break;
            }
            // Only settled codes get here. If the note stayed, cargando() would remain true and
            // the panels would go on redrawing.
            c.pendientes.erase(k);
        }
    }
    if (TexturaPtr t = c.objetos[k]) return {t, false};
    if (icono == "potion")
        if (TexturaPtr p = textura_pocion(pocion_de(codigo))) return {p, false};
    // The flag is also true for a settled code without a picture, so it does not mean that a load
    // is running; the texture itself may be nullptr.
    return {textura_tipo(icono), true};
}

void Iconos::dibujar_objeto(motor::Lienzo& l, const motor::Valor& o, const motor::Rect& r, const motor::Color& color,
                            float opacidad) {
    const std::string icono = o.texto("icon", "misc");
    const std::string codigo = o.texto("code");
    if (!codigo.empty()) {
        auto [t, provisoria] = textura_objeto(codigo, icono, false);
        if (t && !provisoria) {
            // The item's own picture keeps its colours (white tint) and is drawn on an enlarged
            // rectangle: a cell 50 wide grows by 7.
            l.textura(t, r.crecido(0.14f * r.ancho), {1, 1, 1, opacidad});
            return;
        }
    }
    if (icono == "potion")
        if (TexturaPtr p = textura_pocion(pocion_de(codigo))) {
            l.textura(p, r, {1, 1, 1, opacidad});
            return;
        }
    motor::Color c = color;
    c.a *= opacidad;
    dibujar(l, icono, r, c);
}

void Iconos::dibujar(motor::Lienzo& l, std::string_view icono, const motor::Rect& r, const motor::Color& color) {
    if (TexturaPtr t = textura_tipo(icono)) {
        l.textura(t, r, color.aclarado(0.22f));
        return;
    }
    _forma(l, icono, r, color);
}

void Iconos::halo(motor::Lienzo& l, const motor::Valor& o, const motor::Rect& q) {
    motor::Color c;
    // An excellent item takes the green glow whatever its upgrade level, because this test comes
    // first.
    if (o.real("exc") > 0)
        c = {0.35f, 0.95f, 0.5f};
    else if (o.real("plus") >= 7)
        c = {1.0f, 0.8f, 0.3f};
    else
        return;
    const float R = std::min(q.ancho, q.alto) / 2;
    // Five discs on one centre, from radius R down to 0.32 R, with alpha rising from 0.07 to 0.19;
    // their overlap makes the middle the brightest.
    for (int i = 0; i < 5; i++) {
        c.a = 0.07f + 0.03f * static_cast<float>(i);
        l.disco(q.centro(), R * (1 - 0.17f * static_cast<float>(i)), c);
    }
}

bool Iconos::cargando() { return !caches().pendientes.empty(); }

// Textures already handed out live on through their shared pointers. The loader is not told, so
// only this side forgets the loads it asked for.
void Iconos::olvidar() {
    Caches& c = caches();
    c.objetos.clear();
    c.tipos.clear();
    c.pociones.clear();
    c.pendientes.clear();
}

}  // namespace velmora
