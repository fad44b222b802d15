/*
 * Runs the video-for-a-prize screen as a state machine between the advert plugin and the replies
 * to its requests. _pedir_video() either calls _empezar() at once or waits in BUSCANDO for the
 * plugin's cargado signal. _empezar() emits "start", and the reply reaches poner(), which stores
 * the ticket and shows the advert. On closing, _al_cerrado() emits "reward" if the plugin
 * signalled the prize, and that reply leads to FIN. Drawing reads estado and the latest reply,
 * kept in info.
 */
#include "ui/pantallas/publicidad.h"

#include <map>

#include "core/actualizador.h"
#include "core/cfg.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/plugin_anuncios.h"

namespace velmora {

using motor::Valor;

namespace {

// Final messages by prize. "zen", "bendicion" and "duelo" are absent because _titular() answers
// them before looking here; for "temporada" it formats its own literal, so the wording shown is
// changed there.
const std::map<std::string, const char*, std::less<>>& cobrado() {
    static const std::map<std::string, const char*, std::less<>> t = {
        {"cofre", "¡Otro cofre del día! Ya está en tu bolsa."},
        {"tarea", "¡Listo! Podés cambiar otra tarea."},
        {"temporada", "¡+%d puntos de temporada!"},  // filled with the points granted
        {"ruleta", "¡Otra vuelta de ruleta!"},
        {"asedio", "¡Una defensa más del castillo para hoy!"},
    };
    return t;
}

// The number after the first "carga " that has digits after it; -1 when none
// (or when it is too long to be a code).
int codigo_carga(std::string_view motivo) {
    constexpr std::string_view CARGA = "carga ";
    // A match without digits is passed over, so "carga x carga 3" gives 3.
    for (std::size_t i = motivo.find(CARGA); i != std::string_view::npos; i = motivo.find(CARGA, i + 1)) {
        std::size_t j = i + CARGA.size();
        int n = 0, cifras = 0;
        // Digits after the sixth are counted but not added, so n stays within 999999 and cannot
        // overflow: "carga 1234567" gives -1.
        for (; j < motivo.size() && motivo[j] >= '0' && motivo[j] <= '9'; ++j, ++cifras)
            if (cifras < 6) n = n * 10 + (motivo[j] - '0');
        if (cifras > 0) return cifras <= 6 ? n : -1;
    }
    return -1;
}

const Pantalla::Color VERDE{0.2f, 0.55f, 0.28f};
const Pantalla::Color AZUL{0.26f, 0.42f, 0.72f};

}  // namespace

// Shared by all instances, so the plugin is started once per run even if the screen is made again.
bool Publicidad::_iniciado = false;

Publicidad::Publicidad() : Pantalla("Publicidad") {
    titulo = "Premios";
    ancho_base = 760;
    alto_base = 560;
}

PluginAnuncios* Publicidad::admob() { return PluginAnuncios::buscar(); }

void Publicidad::preparar() {
    PluginAnuncios* p = admob();
    // Without a plugin the flag stays false, so a later call can still start it.
    if (_iniciado || !p) return;
    _iniciado = true;
#ifdef NDEBUG
    p->iniciar(UNIDAD);
#else
    p->iniciar(UNIDAD_PRUEBA);
#endif
}

std::string Publicidad::texto_fallo(const std::string& motivo) {
    // A motive with no readable code gives -1 and takes the default text, as do codes above 3.
    switch (codigo_carga(motivo)) {
        case 2:
            return "No hay conexión para bajar el video. Probá de nuevo. (código 2)";
        case 3:
            return "Google no tiene videos para darte en este momento. Probá en un rato. (código 3)";
        case 0:
        case 1:
            return motor::fmt("No se pudo pedir el video a Google. Probá en un rato. (código %d)",
                              codigo_carga(motivo));
        default:
            return SIN_VIDEO;
    }
}

void Publicidad::_conectar(PluginAnuncios& p) {
    // Both abrir_con() and _pedir_video() come through here; connecting again could run the
    // handlers twice and report one failure as two.
    if (_conectado == &p) return;
    _conectado = &p;
    // Only raises a flag: the prize is claimed when the advert closes, so this signal has to come
    // before cerrado.
    p.premio.conectar(this, [this](const std::string&, int) { _premio_google = true; });
    p.cerrado.conectar(this, [this] { _al_cerrado(); });
    p.fallo.conectar(this, [this](const std::string& m) { _al_fallo(m); });
    // An advert preloaded by abrir_con() ends in another state and starts nothing; _pedir_video()
    // finds it later through listo().
    p.cargado.conectar(this, [this] {
        if (estado == Estado::BUSCANDO) _empezar();
    });
}

void Publicidad::abrir_con() {
    estado = Estado::CARGANDO;
    ganado = 0;
    abrir();
    pedido.emitir("status", Valor::nuevo_dic());
    // An advert loads while the player chooses.
    if (PluginAnuncios* p = admob()) {
        _conectar(*p);
        if (!p->listo()) p->cargar();
    }
}

// Goes straight to the video for a prize the caller has chosen, with no "status" request and no
// choice screen.
void Publicidad::ver_para(const std::string& que) {
    premio = que;
    ganado = 0;
    abrir();
    _pedir_video();
}

// Without the plugin a video is never asked of the server.
void Publicidad::_pedir_video() {
    PluginAnuncios* p = admob();
    if (!p) {
        estado = Estado::LISTO;
        decir(SOLO_ANDROID);
        return;
    }
    _conectar(*p);
    if (p->listo()) {
        _empezar();
    } else {
        // Set before cargar(), so that a cargado or fallo signal sent from within that call
        // already finds the state it tests for.
        estado = Estado::BUSCANDO;
        _t = 0.0;
        p->cargar();
    }
    redibujar();
}

// The ticket is asked for before the advert is shown, because _mostrar() has to hand it to the
// plugin.
void Publicidad::_empezar() {
    estado = Estado::CARGANDO;
    pedido.emitir("start", Valor::de({{"premio", premio}}));
    redibujar();
}

void Publicidad::_mostrar() {
    PluginAnuncios* p = admob();
    if (!p || !p->listo()) {
        // The advert went away while the ticket came: the ticket is dropped.
        _boleto.clear();
        estado = Estado::LISTO;
        decir(SIN_VIDEO);
        return;
    }
    // Lowered for each showing, or a prize from an earlier video would count for one closed too
    // soon.
    _premio_google = false;
    estado = Estado::GOOGLE;
    const Cfg* cfg = Cfg::uno();
    p->mostrar(_boleto, std::to_string(cfg ? cfg->personaje : 0));
}

void Publicidad::_al_cerrado() {
    if (estado != Estado::GOOGLE) return;
    if (_premio_google) {
        estado = Estado::COBRANDO;
        pedido.emitir("reward", Valor::de({{"ticket", _boleto}, {"origen", "admob"}}));
    } else {
        estado = Estado::LISTO;
        decir(CERRADO_ANTES);
    }
    redibujar();
}

void Publicidad::_al_fallo(const std::string& motivo) {
    motor::imprimir("[premios] AdMob: " + motivo);
    // Sent in every state, so a failed preload is reported too; the player is told only when
    // waiting for a video or watching one.
    pedido.emitir("fallo", Valor::de({{"motivo", motivo}, {"ver", std::string(Actualizador::BASE)}}));
    if (estado != Estado::GOOGLE && estado != Estado::BUSCANDO) return;
    estado = Estado::LISTO;
    decir(texto_fallo(motivo));
}

void Publicidad::procesar(double delta) {
    Pantalla::procesar(delta);
    avanzar(delta);
}

void Publicidad::avanzar(double delta) {
    // Time counts only while the screen is visible and searching. Once the wait runs out, estado
    // is LISTO and a late cargado starts nothing.
    if (!visible() || estado != Estado::BUSCANDO) return;
    _t += delta;
    if (_t < ESPERA_VIDEO) return;
    estado = Estado::LISTO;
    decir(SIN_VIDEO);
}

// A reply without "quedan" counts as none left and leads to SIN.
void Publicidad::_por_quedan() { estado = info.entero("quedan", 0) > 0 ? Estado::LISTO : Estado::SIN; }

void Publicidad::poner(const std::string& accion, const Valor& d) {
    // Each reply replaces info whole, whatever its action, so counts and amounts drawn later come
    // from the latest one.
    info = d.es_dic() ? d : Valor::nuevo_dic();
    if (accion == "status") {
        _por_quedan();
        PluginAnuncios* p = admob();
        // Changes to the test unit at most once per screen, when the status asks for it and the
        // plugin can change units; nothing here changes back.
        if (p && !_es_prueba && info.entero("prueba", 0) == 1 && p->cambia_unidad()) {
            p->unidad(UNIDAD_PRUEBA);
            _es_prueba = true;
        }
    } else if (accion == "start") {
        _boleto = info.texto("ticket");
        _mostrar();
    } else if (accion == "reward") {
        ganado = info.entero("zen_ganado", 0);
        if (info.entero("duelo_extra", 0) == 1) duelo_sumado.emitir();
        // Anything but a dictionary becomes an empty one, which also clears the blessing of an
        // earlier video. It is set before premio_cobrado goes out, so listeners find the screen's
        // state complete.
        const Valor b = info.obtener("bendicion");
        _bendicion = b.es_dic() ? b : Valor::nuevo_dic();
        estado = Estado::FIN;
        _sonar("nivel", 0.9);
        premio_cobrado.emitir(premio, info);
    }
    redibujar();
}

// Brings no data of its own: the last reply in info decides whether the player may choose again or
// sees that none are left.
void Publicidad::fallo(const std::string& t) {
    _por_quedan();
    decir(t);
}

std::string Publicidad::_titular() const {
    const bool con_bendicion = !_bendicion.vacio();
    auto linea_bendicion = [this] {
        return motor::fmt("¡Bendición! +%d %% de daño, defensa y vida por %d minutos", _bendicion.ent("pct", 15),
                          _bendicion.ent("min", 10));
    };
    // The reply decides, not the choice: a blessing in it is announced even if zen was asked for,
    // and without one the zen amount is shown.
    if (premio == "zen" || premio == "bendicion")
        return con_bendicion ? linea_bendicion() : "¡Ganaste " + Textos::miles(ganado) + " de zen!";
    if (premio == "duelo") return "¡Sumaste un duelo más para hoy!";
    const auto it = cobrado().find(premio);
    if (it == cobrado().end()) return "¡Listo!";
    if (premio == "temporada") return motor::fmt("¡+%d puntos de temporada!", info.ent("temp_pts", 15));
    return it->second;
}

// ------------------------------------------------------------------ drawing

void Publicidad::_cuerpo(const Rect& r) {
    const float e = _escala;
    const glm::vec2 c{r.x + r.ancho / 2, r.y + r.alto / 2};
    // There is no default, so a new Estado needs its own case here or the body stays blank.
    switch (estado) {
        case Estado::CARGANDO:
        case Estado::COBRANDO:
        case Estado::GOOGLE:
            return texto(c, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
        case Estado::BUSCANDO:
            return texto(c, "Buscando un video…", 18, Estilo::TEXTO_SUAVE, true);
        case Estado::SIN:
            texto({c.x, c.y - 20 * e}, motor::fmt("Ya viste los %d videos de hoy", info.ent("por_dia", 5)), 20,
                  Estilo::TEXTO, true);
            texto({c.x, c.y + 14 * e}, "Mañana hay más. ¡Gracias por ayudar a que el juego siga creciendo!", 14,
                  Estilo::TEXTO_SUAVE, true, r.ancho);
            return;
        case Estado::LISTO:
            return _elegir(r);
        case Estado::FIN:
            return _fin(r);
    }
}

void Publicidad::_elegir(const Rect& r) {
    const float e = _escala;
    const float cx = r.x + r.ancho / 2;
    float y = r.y + 10 * e;
    // y moves down only if the icon was drawn; otherwise the text closes the gap.
    if (_lienzo)
        if (auto t = Iconos3D::textura("boton_publicidad")) {
            _lienzo->textura(t, {cx - 48 * e, y, 96 * e, 96 * e});
            y += 104 * e;
        }
    texto({cx, y + 22 * e}, "Mirá un video corto y elegí tu premio", 21, Estilo::TEXTO, true);
    // Without the plugin this line says so in place of the count. The buttons remain, and pressing
    // one gives the same message through _pedir_video().
    const std::string cuenta =
        admob() ? motor::fmt("Hay que verlo entero para ganar. Te quedan %d por hoy.", info.ent("quedan", 0))
                : std::string(SOLO_ANDROID);
    texto({cx, y + 52 * e}, cuenta, 14, Estilo::TEXTO_SUAVE, true, r.ancho);
    // Two buttons of 280 with 20 between them take 580 units, centred on cx.
    const float w = 280 * e, h = 58 * e, yb = y + 78 * e;
    boton({cx - w - 10 * e, yb, w, h}, "▶  " + Textos::miles(info.entero("zen", 0)) + " de zen", "ver_zen", VERDE, {},
          17);
    boton({cx + 10 * e, yb, w, h}, motor::fmt("▶  Bendición %d min", info.ent("bless_min", 10)), "ver_bendicion", AZUL,
          {}, 17);
    texto({cx, yb + h + 30 * e},
          motor::fmt("La bendición da +%d %% de daño, defensa y vida mientras dura.", info.ent("bless_pct", 15)), 14,
          Estilo::TEXTO_SUAVE, true, r.ancho);
}

void Publicidad::_fin(const Rect& r) {
    const float e = _escala;
    const float cx = r.x + r.ancho / 2;
    float y = r.y + r.alto * 0.25f;
    texto({cx, y}, _titular(), 22, Estilo::CURA, true, r.ancho);
    const int quedan = info.ent("quedan", 0);
    texto({cx, y + 34 * e},
          quedan > 0 ? motor::fmt("Te quedan %d por hoy.", quedan) : std::string("Esas fueron todas las de hoy."), 15,
          Estilo::TEXTO_SUAVE, true);
    const float w = 260 * e, h = 50 * e;
    y += 70 * e;
    // With none left, "Ver otra" is skipped and y does not advance, so "Seguir jugando" takes its
    // place.
    if (quedan > 0) {
        boton({cx - w / 2, y, w, h}, "Ver otra", "ver", VERDE);
        y += h + 12 * e;
    }
    boton({cx - w / 2, y, w, h}, "Seguir jugando", "salir", {0.26f, 0.28f, 0.36f});
}

void Publicidad::_accion(const std::string& accion, const Valor&) {
    if (accion == "salir") return cerrar_pedido.emitir();
    if (accion == "ver_zen") premio = "zen";
    if (accion == "ver_bendicion") premio = "bendicion";
    // "ver" leaves premio as it was, so "Ver otra" asks for the same prize again.
    if (accion == "ver_zen" || accion == "ver_bendicion" || accion == "ver") {
        ganado = 0;
        _pedir_video();
    }
    redibujar();
}

}  // namespace velmora
