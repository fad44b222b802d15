/*
 * Builds the layers drawn over the world (version notice, side menu, cartel, notices, minimap,
 * chat) and keeps them in step with it. crear() comes first: it makes the layers and connects
 * their signals; arrancar() then ties in the zoom buttons. From there cuadro() decides each frame
 * what is visible, passes queued lines on and polls the quest list, while _armado() points the
 * minimap and cartel at the newly built world and _foto() copies snapshot values to the menu.
 * Button presses and answers go out to other scene parts or, for duels, straight to the server.
 */
#include "world/mundo/superpuesto.h"

#include <algorithm>

#include "core/bus.h"
#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/base/vida.h"
#include "motor/escena3d/camara3d.h"
#include "motor/plataforma/ventana.h"
#include "net/net.h"
#include "ui/hud/aviso_version.h"
#include "ui/hud/avisos.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/cartel.h"
#include "ui/hud/chat.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/marco/carga.h"
#include "ui/pantallas/heraldo.h"
#include "ui/pantallas/misiones.h"
#include "world/actores/entidades.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/torre.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/comercio_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/inicio.h"
#include "world/mundo/mundo.h"
#include "world/mundo/ordenes.h"
#include "world/mundo/paneles.h"
#include "world/mundo/pueblo_ciudad.h"
#include "world/mundo/rutas.h"
#include "world/mundo/tarjeta_mundo.h"

namespace velmora {
using motor::Valor;

// The order of creation counts: Avisos takes the cartel by reference and the minimap gets the
// menu's pointer before its first medir(), so both must exist by then.
void Superpuesto::crear() {
    _aviso = _m.crear<AvisoVersion>();
    _aviso->poner_nombre("aviso_version");
    if (motor::Ventana* v = motor::Ventana::actual())
        v->foco_cambio.conectar(_aviso, [this](bool foco) {
            if (foco) _aviso->al_foco();
        });

    _menu = _m.crear<MenuLateral>();
    _menu->poner_nombre("menu");
    _menu->apretado.conectar(&_m, [this](const std::string& id) { boton_menu(id); });

    _cartel = _m.crear<Cartel>();
    _cartel->poner_nombre("cartel");
    _cartel->oficio = [](const std::string& rol) { return std::string(Hud::oficio(rol)); };
    _cartel->donde_mision = [](const Valor& q) { return Misiones::donde(q); };
    _cartel->nombre_mapa = [](const std::string& id) { return Mapas::nombre_de(id); };
    _cartel->variables_evento = [](const Valor& ev) { return Heraldo::variables(ev); };
    _conectar_cartel();
    _avisos = _m.crear<Avisos>(*_cartel);
    _avisos->poner_nombre("avisos");

    _minimapa = _m.crear<Minimapa>();
    _minimapa->poner_nombre("minimapa");
    _minimapa->menu = _menu;
    _minimapa->nombre_mapa = [](const std::string& id) { return Mapas::nombre_de(id); };
    _minimapa->medir();
    // Evaluated at each call, so the minimap and the cartel see the loading screen's state of that
    // moment, not of creation.
    auto tapado = [this] { return (_aviso && _aviso->visible()) || (_m.s.carga && _m.s.carga->visible()); };
    _minimapa->tapado = tapado;
    _cartel->tapado = tapado;
    // medir() above took the first measure; a menu measured again later makes the minimap follow.
    _menu->medido.conectar(_minimapa, [this] { _minimapa->medir(); });
    _minimapa->ir_a.conectar(&_m, [this](glm::ivec2 t) {
        // The target, the fighting assistant and the NPC being walked to are dropped before the
        // new walk, so an old goal does not compete with the tapped tile.
        _m.soltar_auto();
        _m.s.npc_destino.clear();
        _m.caminar_a(t);
    });

    _chat = _m.crear<Chat>();
    _chat->poner_nombre("chat");
    // Closed, the log stands clear of the joystick.
    _chat->alto_joystick = [this] { return _m.s.joystick ? _m.s.joystick->alto_ocupado() : 0.0f; };
    _chat->enviar_pedido.conectar(&_m, [this](const std::string& t) { _m.ordenes().mandar_chat(t); });
    _m.chat_linea.conectar(_chat, [this](const Valor& d) { _chat->llego(d); });
    _m.chat_aviso.conectar(_chat, [this](const std::string& t) { _chat->aviso(t); });

    // The combat asks the overlay about the duel; the numbers and the buttons stay whatever they were given.
    ActoresMundo& a = _m.actores();
    a.poner_vecinos(a.numeros(), _chat, a.botonera(), _cartel);

    _m.armado_listo.conectar(&_m, [this] { _armado(); });
    if (Bus* bus = Bus::uno()) {
        bus->foto_nueva.conectar(&_m, [this](const Valor& f) { _foto(f); });
        // Remembers what the bus has announced since the last cuadro(), which uses it to drop an
        // identical queued line.
        bus->aviso.conectar(&_m, [this](const std::string& t, const std::string&) { _dichos.push_back(t); });
    }
}

void Superpuesto::arrancar() {
    // The zoom buttons stand under the minimap's small square and hide while the menu is open.
    if (BotonesCamara* bc = _m.s.botones_camara; bc && _minimapa && _menu) {
        bc->rect_minimapa = [this]() -> std::optional<motor::Rect> {
            // No rectangle while the map is hidden, enlarged or still without width, as there is
            // no small square to stand under.
            if (!_minimapa->visible() || _minimapa->grande() || _minimapa->ancho() == 0) return std::nullopt;
            return _minimapa->rect();
        };
        bc->menu_abierto = [this] { return _menu->visible() && _menu->abierto(); };
        bc->menu_ocupa = [this](glm::vec2 p) { return _menu->ocupa(p); };
    }
    if (!_aviso || _m.s.op.aviso_version.empty()) return;
    motor::Arbol* a = _m.arbol();
    if (!a) return;
    // An option ending in "duro" shows the hard notice with no version text; any other non-empty
    // value shows the soft one.
    const bool duro = _m.s.op.aviso_version.ends_with("duro");
    a->despues(
        AVISO_PRUEBA_S, [this, duro] { _aviso->mostrar(duro, "reiniciar", duro ? "" : "2.3.99"); }, _aviso);
}

void Superpuesto::linea(const std::string& texto) {
    const EstadoMundo& s = _m.s;
    // Lines arriving under the title or loading screen are dropped for good, not kept for later.
    if (texto.empty() || s.portada_visible || (s.carga && s.carga->visible())) return;
    _lineas.push_back(texto);
}

void Superpuesto::cuadro(double dt) {
    EstadoMundo& s = _m.s;
    if (!_lineas.empty()) {
        std::vector<std::string> lineas;
        // The queue is emptied before the loop, so a line added while notifying waits for the next
        // frame instead of changing the vector being walked.
        lineas.swap(_lineas);
        // A text that came both ways in one frame is not told again here: if the bus announced "A"
        // and linea("A") was queued, the queued one is skipped. Only exact matches count.
        for (const std::string& t : lineas)
            if (std::find(_dichos.begin(), _dichos.end(), t) == _dichos.end()) _m.notificar(t, "sys");
    }
    // Cleared every frame, queue or no queue, so a text announced earlier does not silence the
    // same line in a later frame.
    _dichos.clear();
    // Under the title screen nothing of play shows; the clean screenshot shows the
    // world alone; the welcome story hides the HUD and it stays hidden.
    const bool juego = !s.portada_visible && !s.op.foto_limpia && !_m.bienvenida_mundo().hud_oculto();
    // poner_visible is called only on a change, and a layer that is missing is passed over.
    for (motor::Capa* c : {static_cast<motor::Capa*>(_menu), static_cast<motor::Capa*>(_chat),
                           static_cast<motor::Capa*>(_m.gestos_mundo().gestos()), static_cast<motor::Capa*>(_avisos)})
        if (c && c->visible() != juego) c->poner_visible(juego);
    // The overlay and the minimap also step aside for any panel over the world.
    const bool mundo = juego && !_m.hay_pantalla_encima();
    for (motor::Capa* c : {static_cast<motor::Capa*>(_minimapa), static_cast<motor::Capa*>(_cartel)})
        if (c && c->visible() != mundo) c->poner_visible(mundo);
    if (!_cartel) return;
    // The labyrinth's countdown, else the tower's or crypt's floor, else nothing.
    if (const Laberinto* lab = s.laberinto; lab && lab->fase >= 0)
        _cartel->linea_extra = motor::fmt("Laberinto · cambia en %d s · tanda %d de %d · la salida está del lado este",
                                          lab->falta_s(), lab->ola, lab->olas);
    else
        _cartel->linea_extra = s.torre ? s.torre->linea() : std::string();
    // Copied each frame, so a guide set or cleared on the cartel reaches the minimap without a
    // signal.
    if (_minimapa) _minimapa->destino = _cartel->guia_destino;
    _vigilar_misiones(dt);
}

void Superpuesto::_vigilar_misiones(double dt) {
    EstadoMundo& s = _m.s;
    // The countdown stands still offline, while loading or without a hero, and goes on from where
    // it was.
    if (!s.con_servidor || s.cargando || !s.heroe) return;
    s.misiones_t -= dt;
    if (s.misiones_t > 0.0) return;
    // Restarted before the Net check, so a missing Net also waits a full MISIONES_CADA instead of
    // being tried each frame.
    s.misiones_t = MISIONES_CADA;
    Net* net = Net::uno();
    if (!net) return;
    // The tracker's list follows the server's; an answer without one changes nothing.
    net->pedir("api/quests.php", Valor::de({{"action", "mine"}}),
               ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (const Valor activas = r.obtener("active"); ok && activas.es_lista() && _cartel)
                       _cartel->poner_misiones(activas);
               }));
}

// ------------------------------------------------------------------ world builds and snapshots

void Superpuesto::_armado() {
    EstadoMundo& s = _m.s;
    // Hands over the hero, camera and terrain again, since the layers would otherwise keep the
    // pointers of the previous build. The readers below hold a motor::Ref and give an empty list
    // once their object is gone.
    if (_minimapa) {
        _minimapa->mapa_actual = s.mapa.texto("id");
        _minimapa->armar(s.terreno, &s.tema);
        _minimapa->heroe = s.heroe;
        _minimapa->camara = s.camara;
        // The town's NPC figures where they stand (the hidden errand NPC while it is seen).
        // The town is held by reference: the clean stop frees it before these layers go.
        _minimapa->npcs = [this, ciudad = motor::Ref<Ciudad>(s.ciudad)] {
            return ciudad.get() ? PuebloCiudad(_m.s).puntos() : std::vector<Minimapa::Npc>{};
        };
        _minimapa->actores = [ent = motor::Ref<Entidades>(_m.actores().actores())] {
            std::vector<Minimapa::Actor> lista;
            const Entidades* en = ent.get();
            if (!en) return lista;
            for (const std::int64_t id : en->lista())
                if (const EntityEntry* a = en->ver(id))
                    lista.push_back({{a->meta.x, a->meta.z}, a->mob, a->muriendo, a->d});
            return lista;
        };
        _minimapa->plantas = [plantas = motor::Ref<Plantas>(s.plantas)] {
            const Plantas* p = plantas.get();
            return p && p->lista() ? p->puntos() : std::vector<std::pair<glm::ivec2, bool>>{};
        };
    }
    if (_cartel) {
        _cartel->camara = s.camara ? s.camara->camara() : nullptr;
        _cartel->heroe = s.heroe;
        // An old guide names a tile of the previous map; (-1, -1) with an empty text takes it
        // away, and the next cuadro() carries that to the minimap.
        _cartel->guiar({-1, -1}, "");
    }
}

void Superpuesto::_foto(const Valor& foto) {
    if (!_menu) return;
    const Valor me = foto.obtener("me");
    if (!me.es_dic()) return;
    // A snapshot without `points` counts as 0, whereas one without `pend` leaves the menu's
    // earlier marks as they are.
    _menu->avisar_puntos(me.ent("points", 0));
    if (const Valor pend = me.obtener("pend"); pend.es_dic()) {
        _menu->avisar_pend(pend);
        _menu->avisar_diario(pend.entero("diario", 0) == 1);
    }
}

// ------------------------------------------------------------------ the menu and the overlay's answers

void Superpuesto::boton_menu(const std::string& id) { _m.rutas().menu(id); }

void Superpuesto::_conectar_cartel() {
    _cartel->responder_grupo.conectar(&_m, [this](bool si) {
        _m.gente_mundo().party(Valor::de({{"action", "answer"}, {"yes", si ? 1 : 0}}),
                               si ? "Entraste al grupo" : "Rechazaste la invitación");
    });
    _cartel->responder_duelo.conectar(&_m, [this](bool si) {
        _pedir("api/pvp.php", Valor::de({{"action", "answer"}, {"yes", si ? 1 : 0}}), "");
    });
    // The trade invitation is answered by the trade's glue, which knows whether it still stands.
    _cartel->responder_comercio.conectar(&_m, [this](bool si) {
        _m.comercio().pedido("answer", Valor::de({{"yes", si ? 1 : 0}}));
    });
    _cartel->responder_pedido.conectar(&_m, [this](std::int64_t id, bool si) {
        _m.tarjeta_mundo().grupos_pedido("ask_answer", Valor::de({{"char", id}, {"yes", si ? 1 : 0}}));
    });
    _cartel->rendirse.conectar(&_m, [this] { rendirse(); });
    // The events banner opens the herald for the nearest events NPC (at any distance), or for none.
    _cartel->tocar_evento.conectar(&_m, [this] {
        const std::string npc = _m.rutas().npc_cerca("events", 9999.0);
        _m.paneles().abrir("heraldo", Paneles::Apertura{"tocar_evento", npc, {}, {}});
    });
    _cartel->tocar_mision.conectar(&_m, [this](const Valor& q) { _m.guia_misiones().guiar_mision(q); });
}

void Superpuesto::rendirse() {
    const std::int64_t ahora = _m.s.ahora();
    // Two presses are needed. _rendirse_t holds the time of the first, 0 meaning none: a second
    // within RENDIRSE_MS forfeits, a later one counts as a new first press and asks again.
    if (_rendirse_t == 0 || ahora - _rendirse_t > RENDIRSE_MS) {
        // The first press only asks.
        _rendirse_t = ahora;
        _m.aviso(Textos::texto("pvp.forfeit_q", motor::Valor(), "¿Te rendís?") + " (tocá de nuevo)");
        return;
    }
    // Cleared before the returns below, so a third press starts over with the question instead of
    // sending a second forfeit.
    _rendirse_t = 0;
    if (!_m.s.con_servidor) return;
    Net* net = Net::uno();
    if (!net) return;
    net->pedir("api/pvp.php", Valor::de({{"action", "forfeit"}}),
               ReplyCallback(&_m, [this](bool ok, const ApiReply& r) {
                   if (!ok) _m.aviso(Paneles::motivo(r, "No se pudo"));
               }));
}

// Sends a request with no panel behind it: offline or without Net it ends silently, otherwise a
// refusal is told as "malo" and a success only when listo has text.
void Superpuesto::_pedir(const std::string& camino, const Valor& datos, const std::string& listo) {
    if (!_m.s.con_servidor) return;
    Net* net = Net::uno();
    if (!net) return;
    net->pedir(camino, datos, ReplyCallback(&_m, [this, listo](bool ok, const ApiReply& r) {
                   if (!ok) return _m.notificar(Paneles::motivo(r, "No se pudo"), "malo");
                   if (!listo.empty()) _m.notificar(listo, "sys");
               }));
}

}  // namespace velmora
