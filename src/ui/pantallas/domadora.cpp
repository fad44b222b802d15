/*
 * Shows the pet tamer's panel from the last record in `info` and turns presses into requests.
 * _cuerpo() draws the materials, then the worn pet's block, whose returned y tells where the paged
 * pet list begins. Prices are checked against the `tengo` part of the same record, both to colour
 * them and to decide whether a button carries an action. _accion() raises a waiting flag before it
 * emits; poner() and fallo() lower both flags.
 */
#include "ui/pantallas/domadora.h"

#include <algorithm>
#include <cstdlib>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"

namespace velmora {

using motor::Valor;

namespace {

const Pantalla::Color VERDE{0.2f, 0.55f, 0.28f};
const Pantalla::Color ROJO{0.92f, 0.36f, 0.32f};
const Pantalla::Color AMARILLO{0.98f, 0.86f, 0.36f};
const Pantalla::Color NARANJA_CLARO{1.0f, 0.72f, 0.45f};

// A "#rrggbb" colour, or the normal text colour for anything else.
Pantalla::Color color_de(const std::string& t) {
    // Seven characters and a parse that reaches the end are both needed: "#12xy56" stops at the x
    // and falls back to the normal colour. "#ff8000" gives 255, 128 and 0, that is 1.0, 0.502 and
    // 0.
    if (t.size() != 7 || t[0] != '#') return Estilo::TEXTO;
    char* fin = nullptr;
    const unsigned long v = std::strtoul(t.c_str() + 1, &fin, 16);
    if (fin != t.c_str() + 7) return Estilo::TEXTO;
    return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>(v & 255) / 255.0f};
}

}  // namespace

Domadora::Domadora() : Pantalla("Domadora") {
    titulo = "Domadora de mascotas";
    ancho_base = 900;
    alto_base = 680;
}

std::string_view Domadora::que_da(std::string_view k) {
    static constexpr std::pair<std::string_view, std::string_view> TABLA[] = {
        {"hp", "más vida"},       {"mp", "más maná"},   {"dmg", "más daño"},   {"def", "más defensa"},
        {"exp", "más experiencia"}, {"zen", "más zen"}, {"drop", "más botín"}, {"crit", "más crítico"},
        {"ataque", "de tu golpe: pelea a tu lado"},
    };
    for (const auto& [c, t] : TABLA)
        if (c == k) return t;
    // An unknown key is its own text, so a new bonus still shows something. The view then points
    // into the caller's string and must not outlive it; da_texto() copies it at once.
    return k;
}

std::string Domadora::da_texto(const Valor& da) {
    std::string r;
    if (const motor::Dic* d = da.como_dic())
        for (const auto& [k, v] : *d) {
            if (!r.empty()) r += ", ";
            // This bonus has a fixed sentence and its value is not shown. Of the others, only
            // "crit" is written without a percent sign.
            if (k == "aire")
                r += "Respirás bajo el agua (Nerith)";
            else
                r += motor::fmt("+%d%s %s", v.a_int(), k == "crit" ? "" : "%", std::string(que_da(k)).c_str());
        }
    return r;
}

std::string Domadora::precio(const Valor& pide) {
    std::string r = "Pide: ";
    // The test is for the key, not the amount: a material listed with 0 is printed as 0, while an
    // absent one is left out.
    if (pide.tiene("pm_esencia")) r += std::to_string(pide.entero("pm_esencia", 0)) + " esencias  ";
    if (pide.tiene("pm_cristal")) r += std::to_string(pide.entero("pm_cristal", 0)) + " cristales  ";
    if (pide.tiene("zen")) r += Textos::miles(pide.entero("zen", 0)) + " zen  ";
    return r;
}

void Domadora::abrir_con(const std::string& codigo_npc) {
    npc = codigo_npc;
    // Nothing is emitted on `pedido` here, so the owner has to get the record; the panel waits
    // until poner() or fallo() is called.
    _cargando = true;
    _criando = false;
    abrir();
}

void Domadora::poner(const Valor& d) {
    info = d.es_dic() ? d : Valor::nuevo_dic();
    _cargando = false;
    _criando = false;
    redibujar();
}

void Domadora::fallo(const std::string& t) {
    _cargando = false;
    _criando = false;
    decir(t);
}

std::int64_t Domadora::_tengo(const std::string& c) const { return info.dic("tengo").entero(c, 0); }

bool Domadora::falta(const Valor& pide) const {
    // A material absent from the price counts as 0, and one absent from the holdings does too.
    // Holding exactly the price is enough.
    for (const char* c : {"pm_esencia", "pm_cristal", "zen"})
        if (pide.entero(c, 0) > _tengo(c)) return true;
    return false;
}

// ------------------------------------------------------------------ drawing

void Domadora::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (_cargando) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    float y = parrafo(r.x, r.y + 4 * e, r.ancho,
                      motor::fmt("Las mascotas te siguen y te dan una ventaja. Se crían con Esencias de bestia y "
                                 "Cristales de alma animal, que sueltan las bestias de la Noche de bestias. Tenés: %d "
                                 "esencias · %d cristales.",
                                 static_cast<int>(_tengo("pm_esencia")), static_cast<int>(_tengo("pm_cristal"))),
                      13.5f, Estilo::TEXTO_SUAVE);
    y = _puesta(r, y + 4 * e);
    const Valor pets = info.lista("pets");
    // Two pets to a row, rounded up: 5 pets make 3 rows.
    const int total_filas = static_cast<int>((pets.tam() + 1) / 2);
    const Rect lista{r.x, y + 6 * e, r.ancho, r.abajo() - y - 6 * e};
    const float alto = ALTO_CELDA * e;
    // At least one row is drawn even when the space is shorter than a cell. At scale 1, a height
    // of 400 holds 4 rows of 96.
    const int caben = std::max(1, static_cast<int>(lista.alto / alto));
    flechas(lista, total_filas, caben);
    // At scale 1, 50 stay free on the right and 10 between the columns, so a width of 860 gives
    // two cells of 400.
    const float ancho = (lista.ancho - 50 * e - 10 * e) / 2;
    for (int f = 0; f < caben && _desde + f < total_filas; f++)
        for (int c = 0; c < 2; c++) {
            // `_desde` counts rows, not pets: with `_desde` 1, the first row shown holds pets 2
            // and 3. With an odd count the last row ends after its left cell.
            const std::size_t i = static_cast<std::size_t>((_desde + f) * 2 + c);
            if (i >= pets.tam()) break;
            _celda({lista.x + static_cast<float>(c) * (ancho + 10 * e), lista.y + static_cast<float>(f) * alto, ancho,
                    alto - 8 * e},
                   pets.en(i));
        }
}

// Draws either the advice for a player with no pet worn or the pet's life and heal offers, and
// gives the y where the list may start. The advice has the height of its paragraph, the box a
// fixed 84.
float Domadora::_puesta(const Rect& r, float y) {
    const float e = _escala;
    const int por_muerte = info.ent("por_muerte", 2);
    const Valor puesta = info.obtener("puesta");
    if (!puesta.es_dic() || puesta.vacio())
        return parrafo(r.x, y, r.ancho,
                       motor::fmt("Las mascotas tienen vida: cada vez que morís pierden %d, y sin vida no te dan nada "
                                  "hasta que las cure. ¡Cuidate de no morir a cada rato!",
                                  por_muerte),
                       14, NARANJA_CLARO);
    const int vida = puesta.ent("vida", 100);
    const Rect q{r.x, y, r.ancho, 84 * e};
    caja(q, vida < 100);
    // Normal from 60 up, yellow from 1 to 59, red at 0 or below.
    const Color color = vida >= 60 ? Estilo::CURA : vida >= 1 ? AMARILLO : ROJO;
    texto({q.x + 14 * e, q.y + 30 * e},
          motor::fmt("Tu mascota: vida %d / 100%s", vida, vida <= 0 ? "  ·  ¡sin vida no te da nada!" : ""), 17, color);
    texto({q.x + 14 * e, q.y + 56 * e}, motor::fmt("Pierde %d cada vez que morís.", por_muerte), 13,
          Estilo::TEXTO_SUAVE);
    const std::int64_t curar = puesta.entero("curar", 0);
    // A missing or zero heal price hides both offers, since the jewel one is nested inside.
    if (curar > 0) {
        const float w = 250 * e;
        // An offer out of reach gets an empty action, which _accion() matches with nothing.
        const bool alcanza = _tengo("zen") >= curar;
        boton({q.derecha() - w - 10 * e, q.y + 6 * e, w, 34 * e},
              alcanza ? "Con zen: " + Textos::miles(curar) : std::string("Con zen: te falta"), alcanza ? "curar" : "",
              alcanza ? VERDE : Estilo::GRIS_APAGADO, {}, 13);
        const Valor j = puesta.obtener("joyas");
        if (j.es_dic() && !j.vacio()) {
            const int vidas = j.ent("vidas", 0);
            // Both parts must be covered. The jewels held come in the offer itself, while zen is
            // read from the general holdings.
            const bool puede = j.entero("tengo", 0) >= vidas && _tengo("zen") >= j.entero("zen", 0);
            boton({q.derecha() - w - 10 * e, q.y + 44 * e, w, 34 * e},
                  motor::fmt("%d Joya%s de la vida + %s zen", vidas, vidas == 1 ? "" : "s",
                             Textos::miles(j.entero("zen", 0)).c_str()),
                  puede ? "curar_joyas" : "", puede ? VERDE : Estilo::GRIS_APAGADO, {}, 13);
        }
    }
    return q.abajo() + 4 * e;
}

void Domadora::_celda(const Rect& q, const Valor& p) {
    const float e = _escala;
    const std::string code = p.texto("code");
    const bool raro = p.entero("raro", 0) == 1;
    caja(q, raro);
    if (_lienzo)
        Iconos::dibujar_objeto(*_lienzo, Valor::de({{"code", code}, {"icon", "pet"}}),
                               {q.x + 8 * e, q.y + 10 * e, 60 * e, 60 * e}, Estilo::TEXTO);
    const float x = q.x + 76 * e, ancho = q.ancho - 76 * e - 100 * e;
    texto({x, q.y + 24 * e}, p.texto("name", code) + (raro ? "  ★" : ""), 15, color_de(p.texto("color")), false,
          ancho);
    texto({x, q.y + 46 * e}, da_texto(p.obtener("da")), 12, Estilo::CURA, false, ancho);
    const Valor pide = p.dic("pide");
    const bool falta_algo = falta(pide);
    texto({x, q.y + 68 * e}, precio(pide), 12, falta_algo ? ROJO : Estilo::TEXTO_SUAVE, false, ancho);
    // While one breeding is out the buttons of all the pets are inert, but the price colour still
    // tells only what can be paid.
    const bool puede = !falta_algo && !_criando;
    // The pet's code travels as the button's datum and comes back as `dato` in _accion().
    boton({q.derecha() - 94 * e, q.y + (q.alto - 38 * e) / 2, 86 * e, 38 * e}, "Criar", puede ? "criar" : "",
          puede ? VERDE : Estilo::GRIS_APAGADO, code);
}

void Domadora::_accion(const std::string& accion, const Valor& dato) {
    if (accion == "criar") {
        // Stops a second request if a press arrives from a button drawn before the wait began.
        if (_criando) return;
        _criando = true;
        redibujar();
        return pedido.emitir("craft", Valor::de({{"code", dato.como_texto()}, {"npc", npc}}));
    }
    if (accion == "curar" || accion == "curar_joyas") {
        // The whole body is replaced by the waiting text, which takes both heal offers off the
        // panel until an answer.
        _cargando = true;
        redibujar();
        pedido.emitir("curar", Valor::de({{"npc", npc}, {"con", accion == "curar" ? "zen" : "joyas"}}));
    }
}

}  // namespace velmora
