/*
 * Draws the bag window, a figure with the worn items beside a grid of cells, and turns presses
 * into signals; it does not change the items itself. Each draw rebuilds _botones and _celdas, and
 * _al_apretar searches those lists, so what can be pressed comes from the last draw. The chosen
 * item and the jewel waiting for a target are kept as ids, -1 for none, and looked up again when
 * needed, because refrescar replaces the whole list. While _esperando is set, only closing still
 * works among the actions.
 */
#include "ui/pantallas/bolsa.h"

#include <algorithm>

#include "core/bus.h"
#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/celda_objeto.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/detalle_objeto.h"

namespace velmora {

using motor::Color;
using motor::Rect;

namespace {
constexpr Color GRIS_BOTON{0.26f, 0.28f, 0.36f};
constexpr Color VERDE_BOTON{0.22f, 0.5f, 0.3f};
constexpr const char* RECHAZO_JOYA = "Eso no se sube: tocá un arma, una armadura, un escudo o unas alas";
}  // namespace

// Each row has the slot number, the word and icon shown while it is empty, and the centre of its
// square as shares of the figure's area. At 0.5, 0.34 the chest piece sits in the middle column, a
// third of the way down.
const std::vector<Bolsa::Hueco>& Bolsa::HUECOS() {
    static const std::vector<Hueco> h = {
        {1, "arma", "sword", 0.16f, 0.34f},       {2, "casco", "armor2", 0.5f, 0.1f},
        {3, "pechera", "armor3", 0.5f, 0.34f},    {4, "grebas", "armor4", 0.5f, 0.58f},
        {5, "guantes", "armor5", 0.16f, 0.58f},   {6, "botas", "armor6", 0.5f, 0.82f},
        {7, "escudo", "shield", 0.84f, 0.34f},    {8, "anillo", "ring", 0.84f, 0.58f},
        {9, "colgante", "pendant", 0.84f, 0.82f}, {10, "alas", "wings", 0.16f, 0.82f},
        {11, "mascota", "pet", 0.16f, 0.1f},      {12, "montura", "mount", 0.84f, 0.1f},
    };
    return h;
}

Bolsa::Bolsa() : VentanaPropia(ORDEN, "bolsa") {
    poner_visible(false);
    poner_proceso(true);
    poner_toma_pulsaciones(true);
    _fuente = Estilo::fuente();
}

void Bolsa::al_entrar_arbol() {
    if (Bus* bus = Bus::uno())
        bus->zen_cambio.conectar_si_no(this, this, [this](std::int64_t z) {
            // A change that arrives while the window is hidden is dropped; mostrar is given the
            // amount again on opening.
            if (visible()) poner_zen(z);
        });
}

// -1 means "no cell": the item is not in the bag or its slot lies outside the grid. _grilla skips
// such items instead of drawing them out of place.
int Bolsa::celda_de(const ItemRecord& o) {
    if (!o.en_bolsa() || o.slot < 0 || o.slot >= COLUMNAS * FILAS) return -1;
    return o.slot;
}

// ------------------------------------------------------------------ state

void Bolsa::mostrar(std::vector<ItemRecord> objetos, std::int64_t zen) {
    _objetos = std::move(objetos);
    _zen = zen;
    // Opening drops the choice, the pending jewel, the message and the waiting state, whereas
    // refrescar keeps the choice as long as its item is still in the new list.
    _elegido = _joya = -1;
    _aviso.clear();
    _esperando = false;
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

void Bolsa::refrescar(std::vector<ItemRecord> objetos, std::int64_t zen) {
    _objetos = std::move(objetos);
    _zen = zen;
    if (!_item(_elegido)) _elegido = -1;
    redibujar();
}

void Bolsa::decir(std::string_view t) {
    _aviso = std::string(t);
    redibujar();
}

void Bolsa::poner_zen(std::int64_t zen) {
    _zen = zen;
    redibujar();
}

void Bolsa::poner_esperando(bool si) {
    _esperando = si;
    redibujar();
}

// ------------------------------------------------------------------ drawing

void Bolsa::_boton(motor::Lienzo& l, const Rect& r, std::string_view t, std::string_view accion, const Color& c,
                   float tam) {
    // An inactive button is still drawn, but with an empty action and no entry in _botones, so it
    // cannot be pressed. "cerrar" is exempt so that the window can be left during a wait.
    const bool activo = !accion.empty() && (!_esperando || accion == "cerrar");
    Estilo::boton(l, *_fuente, r, t, c, activo ? accion : "", _escala, tam);
    if (activo) _botones.push_back({r, std::string(accion), {}});
}

void Bolsa::al_dibujar(motor::Lienzo& l) {
    // Both lists must be emptied before anything is drawn, or presses would also find the boxes of
    // earlier frames.
    _botones.clear();
    _celdas.clear();
    const Marco m = ventana(l, 880, 620, 56);
    _marco = m.caja;
    _escala = m.escala;
    const float e = _escala, w = _marco.ancho, h = _marco.alto;
    _cabecera(l);

    const Rect cuerpo{_marco.x + 20 * e, _marco.y + 60 * e, w - 40 * e, h - 60 * e - 48 * e};
    // The figure takes 36% of the body and the grid the rest after a gap. In a box 880 wide at
    // scale 1 the body is 840, the figure 302.4 and the grid 523.6.
    const float ancho_muneco = 0.36f * cuerpo.ancho;
    _muneco(l, {cuerpo.x, cuerpo.y, ancho_muneco, cuerpo.alto});
    _grilla(l, {cuerpo.x + ancho_muneco + 14 * e, cuerpo.y, cuerpo.ancho - ancho_muneco - 14 * e, cuerpo.alto});
    _pie(l);
}

void Bolsa::_cabecera(motor::Lienzo& l) {
    const float e = _escala;
    const Rect& m = _marco;
    Estilo::texto(l, *_fuente, static_cast<int>(26 * e), {m.x + 22 * e, m.y + 38 * e}, "Bolsa");
    const std::string zen = Textos::miles(_zen) + " zen";
    const int tz = static_cast<int>(17 * e);
    const float wz = motor::medir_texto(*_fuente, zen, tz);
    // Set by its measured width so that it ends 76 units from the edge, clear of the close button,
    // which starts at 58.
    Estilo::texto(l, *_fuente, tz, {m.derecha() - 76 * e - wz, m.y + 36 * e}, zen, Estilo::EXP);
    _boton(l, {m.derecha() - 58 * e, m.y + 4 * e, 52 * e, 52 * e}, "", "cerrar", {1, 1, 1});
    const float x = m.x + 22 * e + motor::medir_texto(*_fuente, "Bolsa", static_cast<int>(26 * e)) + 22 * e;
    _boton(l, {x, m.y + 12 * e, 120 * e, 36 * e}, "Ordenar", "compact", GRIS_BOTON, 14);
    _boton(l, {x + 128 * e, m.y + 12 * e, 176 * e, 36 * e}, "Ponerme lo mejor", "auto_equip", VERDE_BOTON, 14);
}

void Bolsa::_celda(motor::Lienzo& l, const ItemRecord& o, const Rect& r) {
    CeldaObjeto::dibujar(l, *_fuente, o, r, _escala);
    _celdas.emplace_back(o.id, r);
}

void Bolsa::_muneco(motor::Lienzo& l, const Rect& r) {
    const float e = _escala;
    const float lado = std::min(0.26f * r.ancho, 86 * e);
    for (const Hueco& hu : HUECOS()) {
        const Rect q{r.x + hu.x * r.ancho - lado / 2, r.y + hu.y * r.alto - lado / 2, lado, lado};
        const ItemRecord* o = puesto_en(_objetos, hu.slot);
        // The id test keeps a record with a negative id from lighting up when nothing is chosen,
        // since that state is itself -1.
        l.caja(q, Estilo::panel(o && o->id == _elegido && o->id >= 0, false));
        if (o) {
            _celda(l, *o, q);
            continue;
        }
        const float i = lado * 0.56f;
        Iconos::dibujar(l, hu.icono, {q.x + (lado - i) / 2, q.y + lado * 0.12f, i, i}, {1, 1, 1, 0.1f});
        Estilo::texto(l, *_fuente, static_cast<int>(11 * e), {q.x + lado / 2, q.abajo() - 6 * e}, hu.palabra,
                      Estilo::TEXTO_SUAVE, true, lado);
    }
}

void Bolsa::_grilla(motor::Lienzo& l, const Rect& r) {
    const float e = _escala;
    // The largest square that fits both ways, so the cells never stretch; the lower bound of 1
    // keeps the side positive in a very small window.
    const float lado = std::max(1.0f, std::min((r.ancho - 10 * e) / COLUMNAS, (r.alto - 10 * e) / FILAS));
    const float x0 = r.x + (r.ancho - lado * COLUMNAS) / 2, y0 = r.y + (r.alto - lado * FILAS) / 2;
    auto celda = [&](int i) {
        return Rect{x0 + static_cast<float>(i % COLUMNAS) * lado, y0 + static_cast<float>(i / COLUMNAS) * lado, lado,
                    lado}
            .crecido(-2 * e);
    };
    // The empty cells go first, so that items and the highlight of the chosen one lie over them.
    for (int i = 0; i < COLUMNAS * FILAS; i++) l.caja(celda(i), Estilo::panel(false, false));
    for (const ItemRecord& o : _objetos) {
        const int c = celda_de(o);
        if (c < 0) continue;
        if (o.id == _elegido && o.id >= 0) l.caja(celda(c).crecido(1 * e), Estilo::panel(true, false));
        _celda(l, o, celda(c));
    }
}

void Bolsa::_pie(motor::Lienzo& l) {
    const float e = _escala;
    const Rect& m = _marco;
    // The waiting mark only covers the message: _aviso is kept and shows again when the wait ends.
    const std::string aviso = _esperando ? "…" : _aviso;
    if (!aviso.empty()) {
        const int t = static_cast<int>(14 * e);
        const float w = std::min(motor::medir_texto(*_fuente, aviso, t) + 28 * e, m.ancho - 40 * e);
        const Rect caja{m.x + (m.ancho - w) / 2, m.abajo() - 42 * e, w, 30 * e};
        l.caja(caja, Estilo::panel(true, true));
        Estilo::texto(l, *_fuente, t, {caja.x + caja.ancho / 2, caja.y + 20 * e}, aviso, Estilo::ORO_AVISO, true, w - 20 * e);
    }
    if (_joya >= 0)
        _boton(l, {m.derecha() - 150 * e, m.abajo() - 50 * e, 134 * e, 38 * e}, "Cancelar", "cancelar_joya",
               GRIS_BOTON);
    // Drawn last so that the card lies over the grid and the footer. Its buttons join _botones.
    const ItemRecord* o = _item(_elegido);
    if (!o) return;
    const ItemRecord* puesto = DetalleObjeto::comparar_con(*o, _objetos);
    // Only the card's buttons take presses: the rest of it lets them reach the cells beneath.
    DetalleObjeto::dibujar(l, *_fuente, {m.derecha() - 16 * e, m.abajo() - 16 * e}, m.ancho, e, *o, puesto, _clase,
                           !_esperando, _botones);
}

// ------------------------------------------------------------------ input

void Bolsa::procesar(double) {
    if (!visible()) return;
    // Asks for new frames while icons are still loading, so they appear without a press.
    if (Iconos::cargando()) redibujar();
    const ItemRecord* o = _item(_elegido);
    if (o && Comparar::es_prueba(*o)) {
        const auto s = static_cast<std::int64_t>(Comparar::ahora());
        // For such an item the window is redrawn when the whole second changes, not at each frame.
        if (s != _segundo) {
            _segundo = s;
            redibujar();
        }
    }
}

void Bolsa::_al_apretar(glm::vec2 p) {
    // Buttons are searched before cells because the card can cover part of the grid: a press on
    // its button must not choose the item beneath.
    p = Estilo::acertar(_botones, p);
    for (const HitEntry& b : _botones) {
        if (!b.rect.contiene(p)) continue;
        Pantalla::sonar("clic", 0.6);
        _accion(std::string(b.accion));  // a copy: the action may redraw
        return;
    }
    for (const auto& [id, r] : _celdas) {
        if (!r.contiene(p)) continue;
        return _tocar_celda(id);
    }
    // A press on neither a button nor an item drops the choice, which also closes the card.
    if (_elegido != -1) {
        _elegido = -1;
        redibujar();
    }
}

void Bolsa::_accion(const std::string& accion) {
    if (accion == "cerrar") return cerrar_pedido.emitir();
    // Needed besides the test in _boton, because _botones can still come from a draw made before
    // the wait began.
    if (_esperando) return;
    if (accion == "subir") {
        // First of two steps: the chosen jewel is set aside, and the next press on an item names
        // the target in _tocar_celda.
        _joya = _elegido;
        _elegido = -1;
        _aviso = "Tocá el objeto que querés subir";
    } else if (accion == "cancelar_joya") {
        _joya = -1;
        _aviso.clear();
    } else {
        // The listener gets the chosen id along with the action. It is -1 when nothing is chosen,
        // as can happen with "compact" and "auto_equip".
        accion_pedida.emitir(accion, _elegido);
    }
    redibujar();
}

void Bolsa::_tocar_celda(std::int64_t id) {
    if (_joya >= 0) {
        if (_esperando) return;
        const ItemRecord* o = _item(id);
        if (o && DetalleObjeto::subible(*o)) {
            // Copied because _joya is cleared before the signal, so a listener finds the window
            // already out of target mode. With jewel 7 pending, a press on item 12 sends (7, 12)
            // and leaves 12 chosen.
            const std::int64_t joya = _joya;
            _joya = -1;
            _elegido = id;
            redibujar();
            subir_pedido.emitir(joya, id);
        } else {
            // The jewel stays pending after a refusal, so another item can be tried at once.
            decir(RECHAZO_JOYA);
        }
        return;
    }
    // A second press on the chosen item drops the choice.
    _elegido = _elegido == id ? -1 : id;
    redibujar();
}

}  // namespace velmora
