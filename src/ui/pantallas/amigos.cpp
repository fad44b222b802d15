/*
 * Draws the friends window and turns its presses into signals. _cuerpo picks one of three views:
 * the gift chooser while _regalo_para holds a friend, otherwise the tab in solapa. The views hand
 * an action name and a Valor to boton or zona, and _accion takes that pair and either changes the
 * local gift state or emits pedido. The lists in datos change only through poner, so a press on
 * "Quitar" leaves the row in place until new lists arrive. The name field is a separate control,
 * so _ver_campo must run whenever the tab, the visibility or the gift state changes.
 */
#include "ui/pantallas/amigos.h"

#include <algorithm>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/grupos.h"

namespace velmora {
using motor::Valor;

namespace {


}  // namespace

// The field starts hidden and _ver_campo shows it later. Sending from the field and pressing
// "Agregar" both end in _agregar, so the two paths share one set of checks.
Amigos::Amigos() : Pantalla("amigos") {
    titulo = "Amigos";
    solapas = {"Amigos", "Pedidos"};
    ancho_base = 860;
    alto_base = 660;
    con_reloj = true;
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "nombre_amigo");
    _campo->poner_max_caracteres(MAX_NOMBRE);
    _campo->poner_marcador("nombre del personaje");
    _campo->estilo = Estilo::panel(false, true);
    _campo->estilo_foco = Estilo::panel(true, true);
    _campo->poner_visible(false);
    _campo->enviado.conectar(this, [this](const std::string&) { _agregar(); });
}

Amigos::~Amigos() = default;

// The fallback clock has whole seconds only; times 1000 it matches the milliseconds that visto
// expects.
std::int64_t Amigos::_ahora() const { return ahora_ms ? ahora_ms() : motor::Reloj::unix_s() * 1000; }

Valor Amigos::_lista(const char* k) const { return datos.lista(k); }

Valor Amigos::_por_id(const char* lista, std::int64_t id) const {
    const Valor l = _lista(lista);
    for (std::size_t i = 0; i < l.tam(); ++i)
        if (l.en(i).entero("id", 0) == id) return l.en(i);
    return Valor::nuevo_dic();
}

// Takes a partial answer: a key that is absent or not a list keeps the list already held, while an
// empty list does replace it and clears that section. The bag comes under "items" and goes to
// bolsa, not to datos.
void Amigos::poner(const Valor& d) {
    for (const char* k : {"amigos", "piden", "pedidos", "bloqueados"})
        if (const Valor l = d.obtener(k); l.es_lista()) datos[k] = l;
    if (const Valor items = d.obtener("items"); items.es_lista()) bolsa = items;
    redibujar();
}

// Both times are cut to whole seconds before subtracting, and each unit rounds down: 3599 s gives
// 59 min, 86399 s gives 23 h, 172800 s gives 2 days. A time of zero or less means there is no last
// visit to show.
std::string Amigos::visto(std::int64_t visto_ms, std::int64_t ahora_ms) {
    if (visto_ms <= 0) return "desconectado";
    const std::int64_t s = ahora_ms / 1000 - visto_ms / 1000;
    // The minimum of 1 covers the first minute (45 s / 60 is 0) and also a last visit slightly
    // ahead of the local clock, where s is negative.
    if (s < 3600) return motor::fmt("visto hace %d min", static_cast<int>(std::max<std::int64_t>(1, s / 60)));
    if (s < 86400) return motor::fmt("visto hace %d h", static_cast<int>(s / 3600));
    return motor::fmt("visto hace %d días", static_cast<int>(s / 86400));
}

// The limit counts the items taken, not the rows looked at, so a long run of unsuitable items at
// the start does not hide later ones.
std::vector<Valor> Amigos::candidatos(const Valor& b) {
    std::vector<Valor> r;
    for (std::size_t i = 0; b.es_lista() && i < b.tam() && r.size() < MAX_CANDIDATOS; ++i) {
        const Valor o = b.en(i);
        const std::string kind = o.texto("kind");
        // The defaults decide for incomplete records: without "stack" the item is left out,
        // without "vence" it still passes.
        if (o.texto("loc") != "inv" || o.entero("stack", 0) != 1 || o.entero("vence", 0) != 0) continue;
        if (kind == "qmat" || kind == "gemmat" || kind == "encargo") continue;
        r.push_back(o);
    }
    return r;
}

// With 12 in the stack, 10 + 5 stops at 12, and 1 − 5 stops at 1. The outer max keeps the top at 1
// or more even for qty 0, because std::clamp needs its lower bound not to exceed the upper one.
int Amigos::paso_cantidad(int actual, int paso, int qty) {
    const int tope = std::max(1, std::min(MAX_REGALO, qty));
    return std::clamp(actual + paso, 1, tope);
}

// ------------------------------------------------------------------ drawing

void Amigos::al_cambiar_visibilidad() { _ver_campo(); }

// The field shows only on the friends tab with no gift under way; otherwise it would stay over the
// requests or the gift view.
void Amigos::_ver_campo() {
    if (_campo) _campo->poner_visible(visible() && solapa == AMIGOS && _regalo_para.vacio());
}

// Leaving the tab drops a half-made gift. _cuerpo looks at the gift before the tab, so a gift left
// open would cover the newly chosen tab.
void Amigos::_solapa_cambio() { _fin_regalo(); }

void Amigos::_fin_regalo() {
    _regalo_para = Valor();
    _regalo_fila = Valor();
    _cant = 1;
    _ver_campo();
}

void Amigos::_cuerpo(const Rect& r) {
    _ver_campo();
    if (!_regalo_para.vacio()) return _regalo(r);
    if (solapa == PEDIDOS) return _pedidos(r);
    _amigos(r);
}

void Amigos::_amigos(const Rect& r) {
    const float e = _escala;
    const Rect campo{r.x, r.y, r.ancho - 190 * e, 40 * e};
    // This runs on every redraw, so the field is touched only when its place or letter size really
    // changed. Both size checks cut 16 * e to int the same way, which keeps the comparison stable.
    if (!(_campo->rect() == campo)) _campo->poner_rect(campo);
    if (_campo->tam_letra() != static_cast<int>(16 * e)) _campo->poner_fuente(_fuente, static_cast<int>(16 * e));
    boton({r.derecha() - 180 * e, r.y, 180 * e, 40 * e}, "Agregar", "agregar", Estilo::VERDE_ACCION);
    float y = r.y + 64 * e;
    texto({r.x, y},
          "Escribí el nombre exacto del personaje. También podés tocar a alguien en el mundo y elegir «Amigo».", 12,
          Estilo::TEXTO_SUAVE, false, r.ancho);
    y += 14 * e;
    const Valor piden = _lista("piden");
    if (!piden.vacio()) {
        const bool uno = piden.tam() == 1;
        boton({r.x, y, r.ancho, 38 * e},
              motor::fmt("%d %s amistad: tocá para verl%s", static_cast<int>(piden.tam()), uno ? "te pide" : "te piden",
                         uno ? "o" : "os"),
              "ver_pedidos", Estilo::BOTON_AZUL);
        // The requests button moves the cursor down, so the list below starts lower and fits fewer
        // rows while requests are waiting.
        y += 46 * e;
    }
    const Valor amigos = _lista("amigos");
    if (amigos.vacio()) {
        texto({r.centro().x, y + 80 * e}, "Todavía no tenés amigos. ¡Agregá a alguien con quien jugaste!", 16,
              Estilo::TEXTO_SUAVE, true);
        return;
    }
    int on = 0;
    for (std::size_t i = 0; i < amigos.tam(); ++i) on += amigos.en(i).entero("on", 0) > 0 ? 1 : 0;
    y += 22 * e;
    texto({r.x, y}, motor::fmt("%d amigos · %d conectados", static_cast<int>(amigos.tam()), on), 15, Estilo::ORO);
    y += 10 * e;
    const Rect lista{r.x, y, r.ancho, r.abajo() - y};
    const int total = static_cast<int>(amigos.tam());
    // Whole rows only: a height of 400 units over 74 gives 5. At least one row is drawn even when
    // the space is too short.
    const int caben = std::max(1, static_cast<int>(lista.alto / (FILA * e)));
    flechas(lista, total, caben);
    // Rows give up 44 units on the right only when there are more friends than fit, to leave room
    // for the arrows.
    const float ancho = total > caben ? lista.ancho - 44 * e : lista.ancho;
    // _desde is the first friend shown: with _desde 3, 5 rows and 20 friends, indices 3 to 7 are
    // drawn at positions 0 to 4.
    for (int i = _desde; i < std::min(total, _desde + caben); ++i)
        _fila({lista.x, lista.y + static_cast<float>(i - _desde) * FILA * e, ancho, 68 * e},
              amigos.en(static_cast<std::size_t>(i)));
}

void Amigos::_fila(const Rect& f, const Valor& a) {
    const float e = _escala;
    const bool on = a.ent("on", 0) == 1;
    caja(f, on);
    const glm::vec2 punto{f.x + 18 * e, f.y + 24 * e};
    if (_lienzo) {
        if (on) _lienzo->disco(punto, 10 * e, {0.36f, 0.86f, 0.42f, 0.2f});
        _lienzo->disco(punto, 6 * e, on ? Color{0.36f, 0.86f, 0.42f} : Color{0.45f, 0.47f, 0.52f});
    }
    texto({f.x + 34 * e, f.y + 30 * e}, a.texto("n"), 18);
    std::string linea = motor::fmt("%s · nivel %d", Grupos::nombre_clase(a.ent("c", 1)).c_str(), a.ent("lv", 1));
    if (a.ent("r", 0) > 0) linea += motor::fmt(" · %d resets", a.ent("r", 0));
    linea += on ? " · en " + Mapas::nombre_de(a.texto("map")) : " · " + visto(a.entero("visto", 0), _ahora());
    texto({f.x + 34 * e, f.y + 54 * e}, linea, 13, on ? Estilo::CURA : Estilo::TEXTO_SUAVE);
    const float bw = 96 * e, bh = 34 * e, gap = 6 * e;
    // Four buttons of 96 plus a gap of 6 take 408 units from the right edge. Each later button
    // advances x inside its own braces, which C++ evaluates left to right, so their order here is
    // their order on screen.
    float x = f.derecha() - 4 * (bw + gap);
    const float by = f.y + (f.alto - bh) / 2;
    // Message and group need the friend online; offline they carry an empty action name, which
    // matches no branch of _accion. Gift and remove work either way.
    boton({x, by, bw, bh}, "Mensaje", on ? "mensaje" : "", Estilo::BOTON_AZUL, a, 13);
    boton({x += bw + gap, by, bw, bh}, "Grupo", on ? "grupo" : "", Estilo::BOTON_AZUL, a, 13);
    boton({x += bw + gap, by, bw, bh}, "Regalo", "regalo", Estilo::VERDE_ACCION, a, 13);
    boton({x += bw + gap, by, bw, bh}, "Quitar", "quitar", Estilo::BOTON_ROJO, a, 13);
}

void Amigos::_pedidos(const Rect& r) {
    const float e = _escala;
    float y = r.y + 20 * e;
    texto({r.x, y}, "Te piden amistad", 17, Estilo::ORO);
    y += 14 * e;
    const Valor piden = _lista("piden");
    if (piden.vacio()) {
        texto({r.x, y + 18 * e}, "Nadie por ahora.", 15, Estilo::TEXTO_SUAVE);
        y += 30 * e;
    }
    for (std::size_t i = 0; i < piden.tam(); ++i) {
        const Valor p = piden.en(i);
        const Rect b{r.x, y, r.ancho, 52 * e};
        caja(b, true);
        texto({b.x + 14 * e, b.y + 32 * e}, motor::fmt("%s · nivel %d", p.texto("n").c_str(), p.ent("lv", 1)), 16);
        // These two buttons carry the bare id, which _accion reads with a_entero; the "quitar"
        // buttons carry the whole record instead.
        boton({b.derecha() - 220 * e, b.y + 8 * e, 110 * e, 36 * e}, "Aceptar", "aceptar", Estilo::VERDE_ACCION, p.entero("id", 0));
        boton({b.derecha() - 104 * e, b.y + 8 * e, 96 * e, 36 * e}, "No", "rechazar", Estilo::BOTON_ROJO,
              p.entero("id", 0));
        y += 60 * e;
    }
    // Shares the cursor y by reference, so the sections stack below one another and an empty one
    // takes no height. Cancelling a request and unblocking both send "quitar" with the record, the
    // same action as removing a friend.
    const auto seccion = [&](const char* clave, const char* titulo_s, const char* boton_s) {
        const Valor l = _lista(clave);
        if (l.vacio()) return;
        y += 24 * e;
        texto({r.x, y}, titulo_s, 17, Estilo::ORO);
        y += 8 * e;
        for (std::size_t i = 0; i < l.tam(); ++i) {
            texto({r.x + 8 * e, y + 26 * e}, l.en(i).texto("n"), 15);
            boton({r.derecha() - 150 * e, y + 4 * e, 150 * e, 32 * e}, boton_s, "quitar", Estilo::BOTON_GRIS, l.en(i),
                  13);
            y += 40 * e;
        }
    };
    seccion("pedidos", "Esperando respuesta", "Cancelar");
    seccion("bloqueados", "Bloqueados (no te pueden escribir, invitar ni regalar)", "Desbloquear");
}

void Amigos::_regalo(const Rect& r) {
    const float e = _escala;
    float y = r.y + 22 * e;
    texto({r.x, y}, motor::fmt("Regalo para %s", _regalo_para.texto("n").c_str()), 18, Estilo::ORO);
    y = parrafo(r.x, y + 6 * e, r.ancho,
                "Regalos chicos: hasta 20 de una pila (pociones, joyas…). Hasta 5 regalos por día. Le llega a la "
                "bolsa aunque no esté.",
                13, Estilo::TEXTO_SUAVE);
    // Two steps in one view: with no item chosen it draws the grid and returns, otherwise the
    // amount.
    if (_regalo_fila.vacio()) {
        const std::vector<Valor> c = candidatos(bolsa);
        if (c.empty()) texto({r.x, y + 24 * e}, "No tenés nada para regalar (pociones, joyas…).", 15);
        // Ten cells per row, at most 72 units wide. Item 23 lands in column 3, row 2, both counted
        // from 0.
        const float lado = std::min((r.ancho - 8 * e) / 10, 72 * e);
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Rect q{r.x + static_cast<float>(i % 10) * lado, y + static_cast<float>(i / 10) * lado, lado - 4 * e,
                         lado - 4 * e};
            caja(q, false);
            const std::string col = c[i].texto("color");
            Color tinte{0.6f, 0.65f, 0.72f};
            if (col.starts_with("#"))
                if (auto h = Color::desde_hex(col)) tinte = *h;
            if (_lienzo) Iconos::dibujar_objeto(*_lienzo, c[i], q, tinte);
            texto({q.derecha() - 6 * e, q.abajo() - 6 * e}, std::to_string(c[i].ent("qty", 1)), 12, Estilo::TEXTO);
            zona(q, "elegir", c[i]);
        }
        boton({r.x, r.abajo() - 40 * e, 160 * e, 38 * e}, "Cancelar", "cancelar_regalo", Estilo::BOTON_GRIS);
        return;
    }
    texto({r.x, y + 24 * e}, _regalo_fila.texto("name"), 17);
    texto({r.centro().x, y + 90 * e}, std::to_string(_cant), 48, Estilo::ORO, true);
    static constexpr std::pair<const char*, int> PASOS[] = {{"−5", -5}, {"−1", -1}, {"+1", 1}, {"+5", 5}, {"Todo", 99}};
    float x = r.x;
    for (const auto& [t, paso] : PASOS) {
        boton({x, y + 120 * e, 90 * e, 40 * e}, t, "paso", Estilo::BOTON_GRIS, paso);
        x += 98 * e;
    }
    boton({r.x, r.abajo() - 40 * e, 160 * e, 38 * e}, "Volver", "volver", Estilo::BOTON_GRIS);
    boton({r.derecha() - 220 * e, r.abajo() - 40 * e, 220 * e, 38 * e}, motor::fmt("Regalar %d", _cant), "regalar",
          Estilo::VERDE_ACCION);
}

// ------------------------------------------------------------------ actions

void Amigos::_agregar() {
    const std::string n = motor::recortar(_campo->texto());
    if (n.empty()) return decir("Escribí el nombre del personaje");
    // The name is already held in n, so the field can be emptied at once, without waiting for the
    // answer.
    _campo->poner_texto("");
    pedido.emitir("pedir", Valor::de({{"name", n}}));
}

void Amigos::_accion(const std::string& a, const Valor& dato) {
    if (a == "agregar") {
        _agregar();
    } else if (a == "ver_pedidos") {
        solapa = PEDIDOS;
        // Also runs _ver_campo, which hides the name field now that the tab is the requests one.
        _fin_regalo();
    } else if (a == "aceptar" || a == "rechazar") {
        pedido.emitir("responder", Valor::de({{"de", dato.a_entero(0)}, {"si", a == "aceptar" ? 1 : 0}}));
    } else if (a == "quitar") {
        pedido.emitir("quitar", Valor::de({{"id", dato.entero("id", 0)}}));
    } else if (a == "mensaje" || a == "grupo") {
        pedido.emitir(a, dato);
    } else if (a == "regalo") {
        _regalo_para = dato;
        _regalo_fila = Valor();
        _ver_campo();
    } else if (a == "cancelar_regalo") {
        _fin_regalo();
    } else if (a == "elegir") {
        _regalo_fila = dato;
        // Starts from the most that can be given: a stack of 35 begins at 20, a stack of 7 at 7.
        _cant = std::max(1, std::min(MAX_REGALO, dato.ent("qty", 1)));
    } else if (a == "paso") {
        _cant = paso_cantidad(_cant, dato.a_int(0), _regalo_fila.ent("qty", 1));
    } else if (a == "volver") {
        // The friend stays chosen, so the view goes back to the grid. The old amount does no harm,
        // as "elegir" sets it again.
        _regalo_fila = Valor();
    } else if (a == "regalar") {
        // Must come before _fin_regalo, which clears both records and sets the amount back to 1.
        pedido.emitir("regalar", Valor::de({{"para", _regalo_para.entero("id", 0)},
                                            {"row", _regalo_fila.entero("id", 0)},
                                            {"qty", _cant}}));
        _fin_regalo();
    }
    redibujar();
}

}  // namespace velmora
