/*
 * Draws the party and clan window and turns taps into signals, without changing the party or the
 * clan itself. Each draw goes through al_dibujar, which lays out the frame, the open tab and the
 * invite strip, while _boton records the tap areas in _botones. A tap goes from _pulsar to
 * _accion, which emits the matching request or switches tab. Results come back from the owner
 * through refrescar, poner_clan and decir, which replace the stored data or the notice and ask for
 * a redraw. The helpers depend on _l, _e and _caja, which al_dibujar sets before using them.
 */
#include "ui/pantallas/gente.h"

#include <algorithm>

#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/grupos.h"

namespace velmora {
using motor::Evento;
using motor::TipoEvento;
using motor::Valor;

namespace {

// Dot beside a party or clan member whose "on" value is above 0.
constexpr Gente::Color PUNTO_ON{0.36f, 0.86f, 0.42f};

}  // namespace

// Outside 1 to 7 the name is empty. The range is tested on the 64-bit value before the cast, since
// narrowing first could turn a bad number into a valid class: 4294967297 would typically become 1.
std::string Gente::nombre_clase(std::int64_t clase) {
    if (clase < 1 || clase > 7) return {};
    return Grupos::nombre_clase(static_cast<int>(clase));
}

// Only ranks 2 and 3 have a title; for the others the empty view tells _en_clan to draw nothing in
// that column.
std::string_view Gente::rango(std::int64_t r) {
    if (r == 2) return "Oficial";
    if (r == 3) return "Líder";
    return {};
}

// Starts hidden, with the invite field as a child one order above the window. Sending from the
// field runs the same _enviar as the "Invitar" button, so both follow the same rules.
Gente::Gente() : VentanaPropia(ORDEN, "gente") {
    poner_visible(false);
    _fuente = Estilo::fuente();
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "invitar");
    _campo->poner_max_caracteres(MAX_NOMBRE);
    _campo->estilo = Estilo::panel(false, true);
    _campo->estilo_foco = Estilo::panel(true, true);
    _campo->poner_visible(false);
    _campo->enviado.conectar(this, [this](const std::string&) { _enviar(); });
}

Gente::~Gente() = default;

// Opens with a clean notice but emits nothing. The clan status is requested only by a tap on the
// clan tab, so an owner that opens directly on that tab has to bring the data through poner_clan;
// until there is some, it reads "Buscando…". A record that is not a dictionary becomes an empty
// one, which reads as a player without a party.
void Gente::mostrar(const Valor& me, Solapa cual) {
    yo = me.es_dic() ? me : Valor::nuevo_dic();
    solapa = cual;
    aviso.clear();
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

// Keeps the new record even while hidden, so the next draw is up to date. The tab and the notice
// are left as they are.
void Gente::refrescar(const Valor& me) {
    yo = me.es_dic() ? me : Valor::nuevo_dic();
    if (visible()) redibujar();
}

// An answer that is not a dictionary leaves clan empty, and _clan shows that as still waiting.
void Gente::poner_clan(const Valor& d) {
    clan = d.es_dic() ? d : Valor::nuevo_dic();
    redibujar();
}

void Gente::decir(std::string_view texto) {
    aviso = std::string(texto);
    redibujar();
}

// The test for an empty party is needed because both ids default to 0: without a party and with no
// id in the record, 0 == 0 would make the player a leader.
bool Gente::es_lider() const {
    const Valor p = yo.dic("party");
    return !p.vacio() && p.entero("l", 0) == yo.entero("id", 0);
}

// `clan` holds the whole answer, and the clan itself is the "clan" entry inside it. A missing
// entry or an id of 0 means the player has none.
bool Gente::en_clan() const {
    const Valor c = clan.obtener("clan");
    return c.es_dic() && c.entero("id", 0) > 0;
}

// Who may invite: in the party tab, a player without a party or its leader, but not an ordinary
// member; in the clan tab, a member of whatever rank.
bool Gente::con_campo() const {
    if (solapa == Solapa::GRUPO) return yo.dic("party").vacio() || es_lider();
    return en_clan();
}

// The field is a separate widget, so hiding the window has to hide it too. The constructor hides
// the window before it creates _campo, hence the null check.
void Gente::al_cambiar_visibilidad() {
    if (_campo) _campo->poner_visible(visible() && con_campo());
}

// ------------------------------------------------------------------ drawing helpers

void Gente::_boton(const Rect& r, std::string_view t, std::string_view accion, const Color& color, Valor dato,
                   float tam) {
    // Position and size come already scaled, while tam is in design units and is scaled with _e.
    // Without a canvas nothing is drawn, but the tap area is still recorded.
    if (_l) Estilo::boton(*_l, *_fuente, r, t, color, accion, _e, tam);
    // An empty action gives a button that is seen but can't be pressed, as "Fundar: pide…" uses
    // it. Entries are kept in drawing order, and _pulsar takes the first that contains the point.
    if (!accion.empty()) _botones.push_back({r, std::string(accion), std::move(dato)});
}

void Gente::_texto(glm::vec2 p, std::string_view t, float tam, const Color& color, bool centrado) {
    if (_l) Estilo::texto(*_l, *_fuente, static_cast<int>(tam * _e), p, t, color, centrado, _caja.ancho - 44 * _e);
}

// An empty line draws nothing but still moves down 22 units, which makes the gap between
// paragraphs. The result is the y below the last line: at scale 1, six lines starting at 100
// return 232.
float Gente::_lineas(float x, float y, std::initializer_list<std::string_view> lineas) {
    for (std::string_view t : lineas) {
        if (!t.empty()) _texto({x, y}, t, 15, Estilo::TEXTO_SUAVE);
        y += 22 * _e;
    }
    return y;
}

// ------------------------------------------------------------------ the frame

void Gente::al_dibujar(motor::Lienzo& l) {
    // The tap areas are rebuilt with each draw, so they match what is on screen. Without this,
    // buttons of the previous tab would still answer.
    _botones.clear();
    const glm::vec2 v = l.tam();
    _e = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    const float e = _e;
    // Borrowed for this draw only. It is set back to null at the end so that no helper can use a
    // canvas from an earlier frame.
    _l = &l;
    _caja = ventana(l, 720, 600, 56).caja;
    const float w = _caja.ancho, h = _caja.alto;
    Estilo::texto(l, *_fuente, static_cast<int>(26 * e), {_caja.x + 22 * e, _caja.y + 36 * e}, "Gente");
    _boton({_caja.derecha() - 58 * e, _caja.y + 4 * e, 52 * e, 52 * e}, "", "cerrar", {1, 1, 1});
    const float ts = 118 * e, tx = _caja.x + 130 * e;
    _boton({tx, _caja.y + 9 * e, ts, 40 * e}, "Grupo", "solapa0", solapa == Solapa::GRUPO ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO);
    _boton({tx + ts + 6 * e, _caja.y + 9 * e, ts, 40 * e}, "Clan", "solapa1",
           solapa == Solapa::CLAN ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO);

    // Body, then the invite strip and the notice line at the bottom of the box.
    const float pie = 52 * e, nota = 28 * e;
    // The body is what remains after the 66 units of header, the invite strip and the notice. In a
    // box 600 high at scale 1 that is 600 - 66 - 52 - 28 = 454, whether or not the strip and the
    // notice are shown, so the lists don't jump when they appear.
    const Rect cuerpo{_caja.x + 22 * e, _caja.y + 66 * e, w - 44 * e, h - 66 * e - pie - nota};
    if (solapa == Solapa::GRUPO)
        _grupo(cuerpo);
    else
        _clan(cuerpo);
    _pie({cuerpo.x, cuerpo.abajo() + 6 * e, cuerpo.ancho, pie - 12 * e});
    if (!aviso.empty())
        Estilo::texto(l, *_fuente, static_cast<int>(15 * e), {cuerpo.x, _caja.abajo() - 14 * e}, aviso, Estilo::ORO_AVISO,
                      false, cuerpo.ancho);
    _l = nullptr;
}

// The invite field and its button, when the tab allows it.
void Gente::_pie(const Rect& r) {
    // Decided again at each draw, because changing tab, joining a party or losing its lead changes
    // the answer while the window stays open.
    const bool ver = visible() && con_campo();
    _campo->poner_visible(ver);
    if (!con_campo()) return;
    const float e = _e;
    const Rect campo{r.x, r.y, r.ancho - 140 * e, r.alto};
    // This runs on every draw, so the rectangle, letter size and placeholder are set only when
    // they differ from what the field already has.
    if (!(_campo->rect() == campo)) _campo->poner_rect(campo);
    if (_campo->tam_letra() != static_cast<int>(15 * e)) _campo->poner_fuente(_fuente, static_cast<int>(15 * e));
    const std::string marcador =
        solapa == Solapa::GRUPO ? "nombre del jugador a invitar" : "nombre del jugador a invitar al clan";
    if (_campo->marcador() != marcador) _campo->poner_marcador(marcador);
    _boton({r.derecha() - 130 * e, r.y, 130 * e, r.alto}, "Invitar", "invitar", Estilo::VERDE_ACCION);
}

// ------------------------------------------------------------------ the party tab

void Gente::_grupo(const Rect& r) {
    const float e = _e;
    float y = r.y + 20 * e;
    // A pending invitation is shown above either state, in a party or not, and pushes the rest
    // down 34 units.
    const Valor inv = yo.dic("pinv");
    if (!inv.vacio()) {
        _texto({r.x, y}, motor::fmt("%s te invita a su grupo", inv.texto("n", "Alguien").c_str()), 17, Estilo::ORO);
        _boton({r.derecha() - 230 * e, y - 24 * e, 110 * e, 36 * e}, "Entrar", "si", Estilo::VERDE_ACCION);
        _boton({r.derecha() - 112 * e, y - 24 * e, 110 * e, 36 * e}, "No", "no", Estilo::BOTON_ROJO);
        y += 34 * e;
    }
    const Valor party = yo.dic("party");
    if (party.vacio()) {
        _texto({r.x, y}, "No estás en ningún grupo", 19);
        y = _lineas(r.x, y + 32 * e,
                    {"En grupo, la experiencia del que mata se reparte entre todos",
                     "los que estén cerca, y da MÁS que peleando solo. Cuanto más",
                     "distintas las clases del grupo, más bonificación.", "",
                     "Buscá gente con el botón de abajo, o escribí un nombre y mandale", "una invitación."});
        _boton({r.x, y + 4 * e, 220 * e, 40 * e}, "Buscar grupo", "buscar", Estilo::BOTON_AZUL);
        return;
    }
    const Valor m = party.lista("m");
    _texto({r.x, y}, motor::fmt("%d en el grupo", static_cast<int>(m.tam())), 18, Estilo::ORO);
    y += 14 * e;
    const bool soy_lider = es_lider();
    const std::int64_t lider = party.entero("l", 0);
    const float alto = 58 * e, salir = 46 * e;
    // Rows stop before the 46 units kept for the exit button. In a body 454 high at scale 1 with
    // no invitation, y starts at 34 and the limit is 408, so 6 rows fit. Further members are not
    // drawn, though the count in the title includes them.
    for (std::size_t i = 0; i < m.tam() && y + alto <= r.abajo() - salir; ++i) {
        const Valor s = m.en(i);
        _miembro({r.x, y, r.ancho, alto - 6 * e}, s, s.entero("id", 0) == lider, soy_lider);
        y += alto;
    }
    _boton({r.x, r.abajo() - 40 * e, 200 * e, 38 * e}, "Salir del grupo", "salir", Estilo::BOTON_ROJO);
}

// `lider_fila` says that this row is the leader's; `soy_lider` that the player looking at it
// leads. The leader's row gets a label, so leaders have no buttons to remove or promote
// themselves, and the other rows get buttons only when the viewer leads.
void Gente::_miembro(const Rect& f, const Valor& s, bool lider_fila, bool soy_lider) {
    const float e = _e;
    if (_l) _l->caja(f, Estilo::panel(lider_fila, false));
    if (s.real("on", 0) > 0 && _l) _l->disco({f.x + 14 * e, f.y + 18 * e}, 6 * e, PUNTO_ON);
    _texto({f.x + 28 * e, f.y + 24 * e}, s.texto("n", "?"), 17, lider_fila ? Estilo::ORO : Estilo::TEXTO);
    std::string linea =
        motor::fmt("%s · nivel %d", nombre_clase(s.entero("c", 1)).c_str(), static_cast<int>(s.entero("lv", 1)));
    if (s.texto("map") != yo.texto("map")) linea += " · en otro mapa";
    _texto({f.x + 28 * e, f.y + 44 * e}, linea, 13, Estilo::TEXTO_SUAVE);
    // "hp" is a fraction, not points: 0.5 fills half the bar. It is clamped to 0 to 1, and a
    // member without the value shows a full bar.
    if (_l)
        Estilo::barra(*_l, {f.x + 300 * e, f.y + 18 * e, 120 * e, 10 * e},
                      static_cast<float>(std::clamp(s.real("hp", 1.0), 0.0, 1.0)), Estilo::VIDA, Estilo::VIDA_FONDO);
    if (lider_fila) {
        _texto({f.derecha() - 150 * e, f.y + 32 * e}, "manda el grupo", 14, Estilo::ORO);
    } else if (soy_lider) {
        const Valor id(s.entero("id", 0));
        _boton({f.derecha() - 226 * e, f.y + 8 * e, 116 * e, f.alto - 16 * e}, "Dar mando", "mando", Estilo::BOTON_AZUL,
               id, 14);
        _boton({f.derecha() - 104 * e, f.y + 8 * e, 100 * e, f.alto - 16 * e}, "Sacar", "echar", Estilo::BOTON_ROJO, id,
               14);
    }
}

// ------------------------------------------------------------------ the clan tab

void Gente::_clan(const Rect& r) {
    // Empty means no answer yet. An answer for a player without a clan still has other entries, so
    // it passes this test and goes to _sin_clan.
    if (clan.vacio()) {
        _texto({r.centro().x, r.centro().y}, "Buscando…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    if (en_clan())
        _en_clan(r);
    else
        _sin_clan(r);
}

void Gente::_sin_clan(const Rect& r) {
    const float e = _e;
    float y = r.y + 22 * e;
    const Valor inv = clan.lista("invites");
    // Pending invitations take over the whole tab: the method returns after listing them, and the
    // text and buttons for founding a clan appear only once none is left. Rows that don't fit in
    // the body are not drawn.
    if (!inv.vacio()) {
        _texto({r.x, y}, "Te invitaron a estos clanes", 18, Estilo::ORO);
        y += 16 * e;
        for (std::size_t i = 0; i < inv.tam() && y + 44 * e <= r.abajo(); ++i) {
            const Valor c = inv.en(i);
            const Valor id(c.entero("id", 0));
            if (_l) _l->caja({r.x, y, r.ancho, 40 * e}, Estilo::panel(false, false));
            _texto({r.x + 12 * e, y + 26 * e},
                   motor::fmt("[%s] %s · %d miembros", c.texto("t").c_str(), c.texto("n").c_str(), c.ent("m", 0)),
                   15);
            _boton({r.derecha() - 214 * e, y + 3 * e, 104 * e, 34 * e}, "Entrar", "clan_inv_si", Estilo::VERDE_ACCION, id, 14);
            _boton({r.derecha() - 104 * e, y + 3 * e, 100 * e, 34 * e}, "No", "clan_inv_no", Estilo::BOTON_ROJO, id,
                   14);
            y += 46 * e;
        }
        return;
    }
    const Valor req = clan.dic("req");
    // The defaults, 1 reset and 0 zen, apply when the answer brings no requirements.
    const std::int64_t resets = req.entero("create_resets", 1), zen = req.entero("create_zen", 0);
    _texto({r.x, y}, "No estás en ningún clan", 19);
    // Kept in a named string because _lineas takes only views and the text needs an owner while
    // they are read.
    const std::string ultima = motor::fmt("ciudad, tener %d resets y %s zen.", static_cast<int>(resets),
                                          Textos::miles(zen).c_str());
    y = _lineas(r.x, y + 32 * e,
                {"Un clan comparte canal de chat, guerra contra otros clanes y", "puntos que lo suben en la tabla.",
                 "", "Para entrar a uno, alguien de adentro te tiene que invitar.",
                 "Para armar el tuyo hace falta hablar con el NPC del clan en la", ultima});
    const Rect fundar{r.x, y + 4 * e, 260 * e, 40 * e};
    // Only the resets are checked here; the zen is just mentioned in the text. Below the
    // requirement the button stays in the same place and colour but has no action, and its label
    // tells what is asked: "1 reset" or "3 resets".
    if (yo.entero("resets", 0) >= resets)
        _boton(fundar, "Fundar un clan", "clan_fundar", Estilo::VERDE_ACCION);
    else
        _boton(fundar, motor::fmt("Fundar: pide %d reset%s", static_cast<int>(resets), resets == 1 ? "" : "s"), "",
               Estilo::VERDE_ACCION);
    // The number is passed on with "abrir_panel": 3 from here, 0 from the button for members and
    // missions.
    _boton({fundar.derecha() + 12 * e, fundar.y, 260 * e, 40 * e}, Textos::texto("clan.find"), "clan_panel",
           Estilo::BOTON_AZUL, Valor(3));
}

void Gente::_en_clan(const Rect& r) {
    const float e = _e;
    const Valor c = clan.dic("clan");
    float y = r.y + 22 * e;
    const std::string col = c.texto("c");
    Color color = Estilo::TEXTO;
    // The clan's colour is used only if it starts with "#" and can be parsed; otherwise the name
    // keeps the normal text colour.
    if (col.starts_with("#"))
        if (auto h = Color::desde_hex(col)) color = *h;
    _texto({r.x, y}, motor::fmt("[%s] %s", c.texto("t").c_str(), c.texto("n").c_str()), 20, color);
    y += 24 * e;
    _texto({r.x, y},
           motor::fmt("puesto %d · %d puntos · %d miembros · manda %s", c.ent("pos", 0), c.ent("p", 0),
                      c.ent("m", 0), c.texto("leader", "?").c_str()),
           14, Estilo::TEXTO_SUAVE);
    y += 12 * e;
    const Valor pide = clan.lista("requests");
    for (std::size_t i = 0; i < pide.tam(); ++i) {
        const Valor q = pide.en(i);
        // Other kinds of request are skipped before the space check, so they neither take a row
        // nor end the list.
        if (q.texto("kind") != "apply") continue;
        if (y + 40 * e > r.abajo() - PIE_CLAN * e) break;
        const Valor id(q.entero("id", 0));
        _texto({r.x, y + 26 * e}, motor::fmt("%s (nivel %d) quiere entrar", q.texto("n").c_str(), q.ent("lv", 1)), 15,
               Estilo::ORO);
        _boton({r.derecha() - 214 * e, y + 4 * e, 104 * e, 32 * e}, "Aceptar", "clan_si", Estilo::VERDE_ACCION, id, 14);
        _boton({r.derecha() - 104 * e, y + 4 * e, 100 * e, 32 * e}, "No", "clan_no", Estilo::BOTON_ROJO, id, 14);
        y += 40 * e;
    }
    y += 6 * e;
    const Valor socios = clan.lista("members");
    const float fila = FILA_SOCIO * e;
    // Members get the height the requests left over, and both loops stop PIE_CLAN units above the
    // bottom so that no row runs under the three buttons.
    for (std::size_t i = 0; i < socios.tam() && y + fila <= r.abajo() - PIE_CLAN * e; ++i) {
        const Valor s = socios.en(i);
        if (s.real("on", 0) > 0 && _l) _l->disco({r.x + 8 * e, y + fila / 2}, 5 * e, PUNTO_ON);
        _texto({r.x + 22 * e, y + 18 * e}, s.texto("n", "?"), 15);
        _texto({r.x + 220 * e, y + 18 * e},
               motor::fmt("%s · nivel %d", nombre_clase(s.entero("cl", 1)).c_str(), s.ent("lv", 1)), 13,
               Estilo::TEXTO_SUAVE);
        // A member without a rank counts as 1, which has no title.
        const std::string_view rg = rango(s.entero("rk", 1));
        if (!rg.empty()) _texto({r.derecha() - 90 * e, y + 18 * e}, rg, 13, Estilo::ORO);
        y += fila;
    }
    // Three equal buttons with two gaps of 8. At scale 1 and 676 wide each is (676 - 16) / 3 =
    // 220, starting at 0, 228 and 456, so the last one ends exactly at the right edge.
    const float yb = r.abajo() - 40 * e, wb = (r.ancho - 16 * e) / 3;
    _boton({r.x, yb, wb, 38 * e}, "Salir del clan", "clan_salir", Estilo::BOTON_ROJO);
    _boton({r.x + wb + 8 * e, yb, wb, 38 * e}, "Guerras", "clan_guerras", Estilo::GRIS_RELLENO, Valor(c.entero("id", 0)));
    _boton({r.x + 2 * (wb + 8 * e), yb, wb, 38 * e}, "Miembros y misiones", "clan_panel", Estilo::BOTON_AZUL, Valor(0));
}

// ------------------------------------------------------------------ input

void Gente::_pulsar(glm::vec2 p) {
    p = Estilo::acertar(_botones, p);
    for (const HitEntry& b : _botones) {
        if (!b.rect.contiene(p)) continue;
        // Copied because b refers to an element of _botones, which al_dibujar clears: a redraw set
        // off by the action would leave a reference dangling. Returning right after the action
        // also keeps the loop from going on over a changed list.
        const std::string accion = b.accion;
        const Valor dato = b.dato;
        Pantalla::sonar("clic", 0.6);
        _accion(accion, dato);
        return;
    }
}

// Translates the action names recorded by _boton into signals. Buttons about a person or a clan
// carry the id in `dato`; the others don't use it. An unknown name emits nothing, and the window
// is redrawn in every case.
void Gente::_accion(const std::string& a, const Valor& dato) {
    const std::int64_t id = dato.a_entero(0);
    if (a == "cerrar") {
        cerrar_pedido.emitir();
    } else if (a == "solapa0") {
        solapa = Solapa::GRUPO;
    } else if (a == "solapa1") {
        // The tab changes at once and the status is requested on each tap, so data from an earlier
        // answer stays visible until the new one arrives.
        solapa = Solapa::CLAN;
        clan_pedido.emitir("status", Valor());
    } else if (a == "invitar") {
        _enviar();
    } else if (a == "salir") {
        salir_grupo_pedido.emitir();
    } else if (a == "echar") {
        echar_pedido.emitir(id);
    } else if (a == "mando") {
        mando_pedido.emitir(id);
    } else if (a == "si" || a == "no") {
        responder_grupo.emitir(a == "si");
    } else if (a == "clan_salir") {
        clan_pedido.emitir("leave", Valor());
    } else if (a == "clan_si" || a == "clan_no") {
        clan_pedido.emitir(a == "clan_si" ? "apply_yes" : "apply_no", Valor(id));
    } else if (a == "clan_inv_si" || a == "clan_inv_no") {
        clan_pedido.emitir(a == "clan_inv_si" ? "invite_yes" : "invite_no", Valor(id));
    } else if (a == "clan_fundar") {
        // Hands over the requirements from the last answer, so the receiver can show the same
        // figures as this tab.
        clan_pedido.emitir("abrir_fundar", clan.dic("req"));
    } else if (a == "clan_guerras") {
        clan_pedido.emitir("abrir_guerras", Valor(id));
    } else if (a == "clan_panel") {
        clan_pedido.emitir("abrir_panel", Valor(id));
    } else if (a == "buscar") {
        clan_pedido.emitir("abrir_grupos", Valor());
    }
    redibujar();
}

// Reached from both the field and the button. A name of only blanks sends nothing and leaves the
// field alone. Otherwise the field is emptied before the signal goes out, without waiting for an
// answer, so a refused name has to be typed again. The open tab decides whether it is a party or a
// clan invitation.
void Gente::_enviar() {
    const std::string nombre = motor::recortar(_campo->texto());
    if (nombre.empty()) return;
    _campo->poner_texto("");
    if (solapa == Solapa::GRUPO)
        invitar_pedido.emitir(nombre);
    else
        clan_pedido.emitir("invite", Valor(nombre));
}

}  // namespace velmora
