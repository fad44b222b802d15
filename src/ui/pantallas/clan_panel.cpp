/*
 * Opens and refreshes the clan window, draws its members tab and turns taps into requests. The
 * records in estado, misiones, eventos and ranking come in through abrir_con and poner, and the
 * drawing reads them afresh on each pass. Buttons and zones carry an action name and a value,
 * which _accion receives and turns into pedido. A request changes none of those records here, so
 * its result shows only when poner brings a new one. One text field serves both the notice and the
 * disband question, and _para tells which of them is open.
 */
#include "ui/pantallas/clan_panel.h"

#include <algorithm>
#include <cctype>

#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr Pantalla::Color NARANJA{0.9f, 0.5f, 0.15f};
constexpr Pantalla::Color ORO_CLARO{0.98f, 0.88f, 0.6f};

}  // namespace

ClanPanel::ClanPanel() : Pantalla("clan_panel") {
    titulo = "Clan";
    solapas = {"Miembros", "Misiones", "Eventos", "Clanes", "Tesoro"};
    ancho_base = 860;
    alto_base = 680;
    // The field is created once and kept hidden until _abrir_campo needs it. Its enviado signal
    // ends in the same _listo as the "Listo" button, so both ways of finishing send the same
    // request.
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "campo_clan");
    _campo->estilo = Estilo::panel(false, true);
    _campo->estilo_foco = Estilo::panel(true, true);
    _campo->poner_visible(false);
    _campo->enviado.conectar(this, [this](const std::string&) { _listo(); });
}

ClanPanel::~ClanPanel() = default;

// In milliseconds; the fallback multiplies whole seconds, so it advances in steps of 1000.
std::int64_t ClanPanel::_ahora() const { return ahora_ms ? ahora_ms() : motor::Reloj::unix_s() * 1000; }

// Gives 0 when "me" is missing or has no rank. That is below OFICIAL, so the officer and leader
// controls stay hidden.
int ClanPanel::rango() const {
    const Valor me = estado.obtener("me");
    return me.es_dic() ? me.ent("rank", 0) : 0;
}

void ClanPanel::abrir_con(const Valor& st, int cual) {
    // A value that is not a record becomes an empty one, which en_clan() reads as having no clan.
    estado = st.es_dic() ? st : Valor::nuevo_dic();
    solapa = cual;
    _confirmar.clear();
    _esperando.clear();
    abrir();
    // Assigning solapa asks for nothing by itself, so the data of the tab being opened is
    // requested here.
    _solapa_cambio();
}

void ClanPanel::poner(const std::string& que, const Valor& d) {
    // A value of the wrong kind becomes an empty one of the right kind, so the tabs can read it
    // without testing. A name outside these four changes no record.
    if (que == "status")
        estado = d.es_dic() ? d : Valor::nuevo_dic();
    else if (que == "missions")
        misiones = d.es_dic() ? d : Valor::nuevo_dic();
    else if (que == "events")
        eventos = d.es_lista() ? d : Valor::nueva_lista();
    else if (que == "rank")
        ranking = d.es_lista() ? d : Valor::nueva_lista();
    redibujar();
}

void ClanPanel::poner_esperando(const std::string& accion, bool si) {
    if (si)
        _esperando.insert(accion);
    else
        _esperando.erase(accion);
    redibujar();
}

void ClanPanel::_solapa_cambio() {
    _cerrar_campo();
    _confirmar.clear();
    // Members and treasury draw from estado and need no request. Old records are kept, so a tab
    // seen before shows its last answer until the new one arrives.
    if (solapa == MISIONES) pedido.emitir("missions", Valor::nuevo_dic());
    if (solapa == EVENTOS) pedido.emitir("events", Valor::nuevo_dic());
    if (solapa == CLANES) pedido.emitir("rank", Valor::nuevo_dic());
}

void ClanPanel::al_cambiar_visibilidad() {
    if (!visible()) _cerrar_campo();
}

void ClanPanel::_abrir_campo(const std::string& para, const std::string& texto, int max) {
    _para = para;
    // The limit goes in before the text because the field is shared: 160 characters for the
    // notice, 6 for the tag. In the other order the new text would meet the limit of the previous
    // use.
    _campo->poner_max_caracteres(static_cast<std::size_t>(max));
    _campo->poner_texto(texto);
    _campo->poner_visible(visible());
    _campo->enfocar();
}

void ClanPanel::_cerrar_campo() {
    // With _para empty, _listo matches neither branch, so a submit that comes after closing sends
    // nothing.
    _para.clear();
    if (!_campo) return;
    _campo->soltar_foco();
    _campo->poner_visible(false);
}

void ClanPanel::_listo() {
    const std::string t = motor::recortar(_campo->texto(), " \t");
    if (_para == "notice") {
        // An empty text is sent too, which is how a notice can be blanked.
        pedido.emitir("notice", Valor::de({{"text", t}}));
    } else if (_para == "disband") {
        std::string m = t;
        // The cast to unsigned char is required: toupper is undefined for negative values, which
        // the bytes of accented letters can be. " abc " leaves here as "ABC"; the comparison with
        // the clan's tag is not made in this method.
        for (char& c : m) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        pedido.emitir("disband", Valor::de({{"confirm", m}}));
    }
    _cerrar_campo();
}

// ------------------------------------------------------------------ the members tab

void ClanPanel::_cuerpo(const Rect& r) {
    // The field belongs to the members tab alone; this closes it if another tab is drawn while it
    // still shows.
    if (_campo->visible() && solapa != MIEMBROS) _cerrar_campo();
    switch (solapa) {
        case MISIONES: return _misiones(r);
        case EVENTOS: return _eventos(r);
        case CLANES: return _clanes(r);
        case TESORO: return _tesoro(r);
        default: return _miembros(r);
    }
}

void ClanPanel::_miembros(const Rect& r) {
    const float e = _escala;
    if (!en_clan()) {
        parrafo(r.x, r.y + 10 * e, r.ancho, Textos::texto("clan.no_longer") + "  Buscá uno en la solapa Clanes.", 16);
        return;
    }
    const Valor c = estado.dic("clan");
    // Two fallbacks: a missing colour takes the default hex, and one that cannot be read takes
    // ORO.
    Color col = Color::desde_hex(c.texto("c", "#e0b84f")).value_or(Estilo::ORO);
    const std::string cabeza = motor::fmt("[%s] %s", c.texto("t").c_str(), c.texto("n").c_str());
    texto({r.x, r.y + 24 * e}, cabeza, 20, col);
    // Measured at the size it is drawn with, so the figures start right after the name however
    // long it is. Without a font a width of 200 units is assumed.
    const float ancho_cabeza = _fuente ? motor::medir_texto(*_fuente, cabeza, static_cast<int>(20 * e)) : 200 * e;
    texto({r.x + ancho_cabeza + 16 * e, r.y + 24 * e},
          motor::fmt("puesto %d · %s puntos · %d miembros", c.ent("pos", 0), Textos::miles(c.entero("p", 0)).c_str(),
                     c.ent("m", 0)),
          14, Estilo::TEXTO_SUAVE);
    // The notice block has no fixed height; the y it returns is where the rest of the tab begins.
    float y = _aviso_clan(r, r.y + 40 * e);
    if (rango() >= LIDER) {
        const Valor colores = estado.lista("colors");
        float x = r.x;
        for (std::size_t i = 0; i < colores.tam(); ++i) {
            const std::string h = colores.en(i).a_texto();
            const Rect q{x, y, 30 * e, 30 * e};
            if (_lienzo) {
                _lienzo->rect(q, Color::desde_hex(h).value_or(Estilo::TEXTO));
                // The white border marks the current colour by comparing text, so both strings
                // must be written alike.
                if (h == c.texto("c")) _lienzo->rect_borde(q, {1, 1, 1}, 2 * e);
            }
            zona(q, "color", Valor(h));
            x += 38 * e;
        }
        boton({r.derecha() - 200 * e, y - 4 * e, 200 * e, 36 * e}, Textos::texto("clan.disband"), "disolver",
              Estilo::BOTON_ROJO, {}, 14);
        y += 42 * e;
    }
    const Valor socios = estado.lista("members");
    const Rect lista{r.x, y, r.ancho, r.abajo() - y};
    const int total = static_cast<int>(socios.tam());
    // Rows take 44 units: 400 pixels at scale 1 hold 9. The minimum of 1 keeps a row on screen
    // when little height is left.
    const int caben = std::max(1, static_cast<int>(lista.alto / (44 * e)));
    flechas(lista, total, caben);
    // A list that does not fit gives up 50 units on the right to the scroll arrows.
    const float ancho = total > caben ? lista.ancho - 50 * e : lista.ancho;
    for (int i = _desde; i < std::min(total, _desde + caben); ++i)
        _socio({lista.x, lista.y + static_cast<float>(i - _desde) * 44 * e, ancho, 40 * e},
               socios.en(static_cast<std::size_t>(i)));
}

// Draws the notice or, while _para is set, the question with its field, and returns the y below
// whichever it drew.
float ClanPanel::_aviso_clan(const Rect& r, float y) {
    const float e = _escala;
    if (_para.empty()) {
        const std::string aviso_clan = estado.dic("clan").texto("notice");
        y = parrafo(r.x, y, r.ancho - 200 * e, aviso_clan.empty() ? Textos::texto("clan.no_notice") : aviso_clan, 14,
                    aviso_clan.empty() ? Estilo::TEXTO_SUAVE : ORO_CLARO);
        // y is already the bottom of the paragraph here, so the button lines up with its last
        // lines, in the 200 units the text left free.
        if (rango() >= OFICIAL)
            boton({r.derecha() - 190 * e, y - 34 * e, 190 * e, 32 * e}, Textos::texto("clan.edit_notice"), "editar",
                  Estilo::BOTON_AZUL, {}, 13);
        return y + 8 * e;
    }
    const std::string pie = _para == "notice"
                                ? Textos::texto("clan.notice_q")
                                : "Para disolver escribí la etiqueta del clan: " + estado.dic("clan").texto("t");
    texto({r.x, y + 16 * e}, pie, 14);
    const Rect campo{r.x, y + 24 * e, r.ancho - 260 * e, 38 * e};
    // This runs on each drawing pass, so position and font are handed over only when they differ
    // from what the field has.
    if (!(_campo->rect() == campo)) _campo->poner_rect(campo);
    if (_campo->tam_letra() != static_cast<int>(15 * e)) _campo->poner_fuente(_fuente, static_cast<int>(15 * e));
    _campo->poner_visible(visible());
    boton({campo.derecha() + 10 * e, campo.y, 120 * e, 38 * e}, "Listo", "listo", Estilo::VERDE_ACCION, {}, 14);
    boton({campo.derecha() + 136 * e, campo.y, 120 * e, 38 * e}, "Cancelar", "cancelar", Estilo::BOTON_GRIS, {}, 14);
    return campo.abajo() + 10 * e;
}

void ClanPanel::_socio(const Rect& f, const Valor& s) {
    const float e = _escala;
    const Valor me = estado.obtener("me");
    const std::int64_t id = s.entero("id", 0);
    // The defaults differ, 0 against -1, so two missing ids do not count as the same player.
    const bool propio = me.es_dic() && id == me.entero("id", -1);
    caja(f, propio);
    if (_lienzo)
        _lienzo->disco({f.x + 14 * e, f.y + f.alto / 2}, 5 * e,
                       s.ent("on", 0) == 1 ? Color{0.36f, 0.86f, 0.42f} : Color{0.45f, 0.47f, 0.52f});
    const int rk = s.ent("rk", 1);
    std::string linea = motor::fmt("%s  ·  nivel %d", s.texto("n").c_str(), s.ent("lv", 1));
    if (s.ent("r", 0) > 0) linea += motor::fmt(" · %d resets", s.ent("r", 0));
    if (rk >= LIDER)
        linea += "  ·  líder";
    else if (rk == OFICIAL)
        linea += "  ·  oficial";
    texto({f.x + 28 * e, f.y + 26 * e}, linea, 15, rk >= LIDER ? Estilo::ORO : Estilo::TEXTO);
    const int mio = rango();
    // Controls appear only on members of lower rank. An officer (2) gets them on rank 1 but not on
    // 2 or 3; the leader (3) gets them on 1 and 2.
    if (propio || rk >= mio || mio < OFICIAL) return;
    std::vector<std::pair<std::string, std::string>> acciones = {{"kick", Textos::texto("clan.kick")}};
    if (mio >= LIDER) {
        acciones.push_back({"transfer", Textos::texto("clan.transfer")});
        acciones.push_back(rk == OFICIAL
                               ? std::pair<std::string, std::string>{"demote", Textos::texto("clan.demote")}
                               : std::pair<std::string, std::string>{"promote", Textos::texto("clan.promote")});
    }
    // Widths are added up first because the row of buttons is aligned to the right edge: text plus
    // 20 units of padding, then a gap of 6.
    float ancho_total = 0;
    std::vector<float> anchos;
    for (const auto& a : acciones) {
        const float w = (_fuente ? motor::medir_texto(*_fuente, a.second, static_cast<int>(13 * e)) : 60 * e) + 20 * e;
        anchos.push_back(w);
        ancho_total += w + 6 * e;
    }
    float x = f.derecha() - ancho_total;
    for (std::size_t i = 0; i < acciones.size(); ++i) {
        const std::string& que = acciones[i].first;
        // Must be built exactly as in _miembro, for example "kick:42", or the button waiting for
        // its second tap would not turn orange.
        const bool espera = _confirmar == que + ":" + std::to_string(id);
        boton({x, f.y + 4 * e, anchos[i], f.alto - 8 * e}, acciones[i].second, "miembro",
              espera ? NARANJA : Estilo::BOTON_GRIS, Valor::de({{"what", que}, {"id", id}, {"n", s.texto("n")}}), 13);
        x += anchos[i] + 6 * e;
    }
}

// ------------------------------------------------------------------ actions

void ClanPanel::_miembro(const Valor& dato) {
    const std::string que = dato.texto("what");
    const std::int64_t id = dato.entero("id", 0);
    const std::string clave = que + ":" + std::to_string(id);
    // The key joins action and member, so a tap on another member or on the other action starts a
    // new question instead of confirming the old one. Promote and demote skip this and go out at
    // once.
    if ((que == "kick" || que == "transfer") && _confirmar != clave) {
        _confirmar = clave;
        decir(Textos::texto(que == "kick" ? "clan.kick_q" : "clan.transfer_q", Valor::de({{"n", dato.texto("n")}})) +
              "  (tocá de nuevo)");
        return;
    }
    // Cleared before sending, so one confirmation serves for one request.
    _confirmar.clear();
    pedido.emitir("member", Valor::de({{"char", id}, {"what", que}}));
}

void ClanPanel::_accion(const std::string& a, const Valor& dato) {
    if (a == "miembro") {
        _miembro(dato);
    } else if (a == "editar") {
        _abrir_campo("notice", estado.dic("clan").texto("notice"), 160);
    } else if (a == "disolver") {
        _abrir_campo("disband", "", 6);
    } else if (a == "listo") {
        _listo();
    } else if (a == "cancelar") {
        _cerrar_campo();
    } else if (a == "color") {
        pedido.emitir("color", Valor::de({{"color", dato.a_texto()}}));
    } else if (a == "donar") {
        // The drawn buttons already lose their action during a wait; this second test covers a tap
        // on a button drawn before the wait began. The wait itself is set from outside, through
        // poner_esperando.
        if (!_espera("donar")) pedido.emitir("donar", Valor::de({{"zen", dato.a_entero(0)}}));
    } else if (a == "bendecir" || a == "llamar") {
        if (!_espera(a)) pedido.emitir(a, Valor::nuevo_dic());
    } else if (a == "cobrar") {
        if (!_espera("mission_claim")) pedido.emitir("mission_claim", Valor::de({{"mission", dato.a_entero(0)}}));
    } else if (a == "empezar") {
        pedido.emitir("mission_start", Valor::de({{"code", dato.a_texto()}}));
    } else if (a == "apply" || a == "unapply") {
        pedido.emitir(a, Valor::de({{"clan", dato.a_entero(0)}}));
    }
    redibujar();
}

}  // namespace velmora
