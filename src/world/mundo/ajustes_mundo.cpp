/*
 * Opens the settings panel and carries out what the player asks for in it. The panel sends its
 * requests as an action word plus data through one signal, and a single dispatcher turns each word
 * into a camera change, a notification setting, a server request or a rebuild of the scene. Paths
 * that rebuild the scene stop everything first, then leave their state in Cfg and Ses, and ask for
 * the rebuild last. Server answers arrive later through callbacks, which look at the panel pointer
 * again when they run.
 */
#include "world/mundo/ajustes_mundo.h"

#include <cmath>

#include "core/actualizador.h"
#include "core/catalogo/arte.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/ajustes.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/acceso.h"
#include "world/mundo/aspecto_mundo.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/inicio.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

// Registers the opener under PANEL, so a request to open that name ends in abrir(); the panel
// itself is not made until then.
AjustesMundo::AjustesMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(PANEL, [this] { abrir(); });
}

void AjustesMundo::abrir() {
    // The panel is made on the first opening and reused afterwards. If nueva() gives none, the
    // pointer stays null and the next opening tries again.
    if (!_panel) {
        _panel = _m.paneles().nueva(std::make_unique<Ajustes>(), PANEL);
        if (!_panel) return;
        // Connected only when the panel is made; connecting on each opening would run every
        // request several times.
        _panel->pedido.conectar(&_m, [this](const std::string& a, const motor::Valor& d) { pedido(a, d); });
    }
    // Set on every opening because the panel outlives a single one and the name may have become
    // known since.
    _panel->nombre_personaje = _nombre_personaje();
    _panel->abrir();
    // The developer switch opens the panel on its tab, every time it opens.
    for (const int solapa : _m.s.op.solapas) {
        // Out-of-range numbers are reported and skipped. With several valid ones each is applied
        // in turn, so the last is the one left chosen.
        if (solapa >= 0 && solapa < Ajustes::SOLAPAS) {
            _panel->solapa = solapa;
            _panel->solapa_elegida();
            _panel->redibujar();
        } else {
            motor::avisar("[mundo] --solapa=" + std::to_string(solapa) + ": los ajustes tienen las solapas 0 a 5");
        }
    }
}

std::string AjustesMundo::_nombre_personaje() const {
    const Ses* ses = Ses::uno();
    // The session's own record wins over the character list, which is searched only while that
    // record has no name.
    if (ses && !ses->yo.texto("name").empty()) return ses->yo.texto("name");
    // Before the first snapshot: the chosen character's row of the list.
    const Cfg* cfg = Cfg::uno();
    const motor::Valor& lista = _m.s.lista_personajes;
    // A null Cfg makes the loop condition false at once, so the search falls through to the empty
    // name.
    for (std::size_t i = 0; cfg && i < lista.tam(); i++)
        if (lista.en(i).entero("id") == cfg->personaje) return lista.en(i).texto("name");
    // No character of the player's own (offline there is none to delete).
    return {};
}

// Each action word matches at most one branch, and an unknown word does nothing.
void AjustesMundo::pedido(const std::string& accion, const motor::Valor& datos) {
    AvisosMundo& avisos = _m.avisos_mundo();
    if (accion == "avisos_on") {
        avisos.prender(true);
    } else if (accion == "avisos_off") {
        avisos.apagar();
        if (_panel) _panel->redibujar();
    } else if (accion == "avisos_pref" || accion == "avisos_bits") {
        // Both words share this call; the flag is true for avisos_bits and false for avisos_pref.
        avisos.preferencias(_panel, accion == "avisos_bits", datos);
    } else if (accion == "reportes") {
        _reportes();
    } else if (accion == "reporte") {
        _reporte(datos);
    } else if (accion == "grupo_pref") {
        _grupo(datos);
    } else if (accion == "camara") {
        _camara(datos);
    } else if (accion == "aspecto") {
        Paneles::esconder(_panel);
        _m.aspecto_mundo().abrir();
    } else if (accion == "gemas") {
        Paneles::esconder(_panel);
        _m.paneles().abrir("gemas", PANEL);
    } else if (accion == "vista") {
        _vista(datos.logico("anime"));
    } else if (accion == "personaje") {
        _personaje();
    } else if (accion == "salir") {
        _salir();
    } else if (accion == "borrar_pj") {
        _borrar_pj(datos);
    } else if (accion == "borrar") {
        _borrar(datos);
    }
}

// ------------------------------------------------------------------ camera and view

void AjustesMundo::_camara(const motor::Valor& datos) {
    CamaraJuego* c = _m.s.camara;
    Cfg* cfg = Cfg::uno();
    if (!c || !cfg) return;
    // "tercera" is looked at first, so it wins if both keys are set. "clasica" acts only when
    // leaving the third-person mode; otherwise the camera's mode is left alone.
    if (datos.logico("tercera")) {
        c->poner_modo(CamaraJuego::MODO_TERCERA);
    } else if (datos.logico("clasica") && c->modo == CamaraJuego::MODO_TERCERA) {
        // The classic mode sets a distance of its own: the player's comes back after it.
        const double d = cfg->leer("camara", "dist", _m.s.op.cam_dist).a_real(_m.s.op.cam_dist);
        // The distance is read before this call and written back after it. With 12 saved, d holds
        // 12 across the mode change, 12 is stored again, and the read below gives the camera 12.
        c->poner_modo(0);
        cfg->escribir("camara", "dist", d);
    }
    // Runs for every camera request, even one that changes no mode, so the saved distance and
    // automatic zoom reach the live camera. With nothing saved, the scene's start option and true
    // are used.
    c->distancia = static_cast<float>(cfg->leer("camara", "dist", _m.s.op.cam_dist).a_real(_m.s.op.cam_dist));
    c->auto_alejar = cfg->leer("camara", "auto", true).a_logico(true);
}

void AjustesMundo::_vista(bool anime) {
    if (Arte* a = Arte::uno()) a->poner_anime(anime);
    Acceso& acc = _m.acceso();
    acc.frenar_todo();
    if (Ses* ses = Ses::uno()) {
        const Cfg* cfg = Cfg::uno();
        ses->volver_a_lista = false;
        // The chosen character's id is left for the entry after the rebuild; 0 when there is no
        // configuration.
        ses->reentrar = cfg ? cfg->personaje : 0;
        ses->aviso_vista = std::string("Ahora ves el juego en la vista ") + (anime ? "anime ✦" : "realista") +
                           ". Se cambia cuando quieras en Ajustes.";
    }
    acc.rearmar_escena();
}

// ------------------------------------------------------------------ character and account

void AjustesMundo::_personaje() {
    _m.acceso().frenar_todo();
    if (Cfg* cfg = Cfg::uno()) {
        // Saved to the configuration at once, so a restart does not find the left or deleted
        // character still chosen.
        cfg->personaje = 0;
        cfg->guardar();
    }
    if (Ses* ses = Ses::uno()) ses->volver_a_lista = true;
    motor::imprimir("[mundo] de vuelta a la lista de personajes");
    _m.acceso().rearmar_escena();
}

void AjustesMundo::_salir() {
    _m.acceso().frenar_todo();
    // Offline there is no session to close, and the scene is just rebuilt.
    if (_m.s.con_servidor)
        if (Ses* ses = Ses::uno()) ses->salir();
    _m.acceso().rearmar_escena();
}

// Gate for both deletions: on false the reason has already been shown in the panel, if there is
// one, and the caller just returns. The offline case comes first, so that player gets the caller's
// text and not the one about the connection.
bool AjustesMundo::_puede_borrar(const char* sin_servidor) {
    if (!_m.s.con_servidor) {
        if (_panel) _panel->decir(sin_servidor);
        return false;
    }
    const Cfg* cfg = Cfg::uno();
    // The deletion requests carry the password, so the address is checked before one is built.
    // Without a configuration the address is unknown, which counts as a refusal.
    if (!cfg || !Net::direccion_segura(cfg->servidor)) {
        motor::avisar("[mundo] borrar: el servidor no es https ni esta máquina; la clave no se manda");
        if (_panel) _panel->decir(SIN_SEGURIDAD);
        return false;
    }
    return true;
}

void AjustesMundo::_borrar_pj(const motor::Valor& datos) {
    if (!_puede_borrar("Sin servidor no hay personajes")) return;
    Paneles::Pedido p;
    p.endpoint = "api/chars.php";
    p.accion = "delete";
    p.datos = motor::Valor::de({{"confirm_name", datos.texto("nombre")}, {"password", datos.texto("password")}});
    p.por_defecto = "No se pudo borrar";
    // Tied to no panel: a deletion that went through rebuilds the scene even
    // when the panel was closed and opened again meanwhile.
    _m.paneles().pedir(
        nullptr, std::move(p), [this](const motor::Valor&) { _personaje(); },
        [this](const motor::Valor&, const std::string& motivo) {
            // The panel is looked up when the answer arrives, since the request is not bound to
            // it.
            if (_panel) _panel->decir(motivo);
        });
}

void AjustesMundo::_borrar(const motor::Valor& datos) {
    if (!_puede_borrar("Sin servidor no hay cuenta")) return;
    Paneles::Pedido p;
    p.endpoint = "api/account.php";
    p.accion = "delete";
    p.datos = motor::Valor::de({{"password", datos.texto("password")}});
    p.por_defecto = "No se pudo borrar";
    _m.paneles().pedir(
        nullptr, std::move(p),
        [this](const motor::Valor&) {
            _m.acceso().frenar_todo();
            if (Cfg* cfg = Cfg::uno()) {
                // Token, character and last user are cleared before the single save, so the stored
                // configuration keeps nothing of the deleted account.
                cfg->token.clear();
                cfg->personaje = 0;
                cfg->ultimo_usuario.clear();
                cfg->guardar();
            }
            if (Ses* ses = Ses::uno()) {
                ses->cuenta = motor::Valor::nuevo_dic();
                // Unlike _personaje(), which sets this to true: with the account gone there is no
                // character list to return to.
                ses->volver_a_lista = false;
            }
            motor::imprimir("[mundo] cuenta borrada");
            _m.acceso().rearmar_escena();
        },
        [this](const motor::Valor&, const std::string& motivo) {
            if (_panel) _panel->decir(motivo);
        });
}

// ------------------------------------------------------------------ reports and the party choice

void AjustesMundo::_reportes() {
    // The panel is required here because the answer is written straight into it; the request is
    // tied to it for the same reason.
    if (!_m.s.con_servidor || !_panel) return;
    Paneles::Pedido p;
    p.endpoint = "api/reportes.php";
    p.accion = "mios";
    p.lectura = true;
    _m.paneles().pedir(_panel, std::move(p), [this](const motor::Valor& d) {
        const motor::Valor lista = d.obtener("lista");
        // An answer whose "lista" is missing or not a list becomes an empty list, so the panel
        // always holds a list.
        _panel->rep_lista = lista.es_lista() ? lista : motor::Valor::nueva_lista();
        // A missing "fundador" reads as 1, so the flag is true unless the server sends another
        // number.
        _panel->rep_fundador = d.ent("fundador", 1) == 1;
        _panel->redibujar();
    });
}

// Every way out ends in reporte_listo() when there is a panel: offline, a request that did not go
// out, an accepted report and a refused one. A new early return must call it too, or the send
// button stays waiting.
void AjustesMundo::_reporte(const motor::Valor& datos) {
    if (!_m.s.con_servidor) {
        if (_panel) _panel->reporte_listo(false, motor::Valor::nueva_lista());
        return;
    }
    Paneles::Pedido p;
    p.endpoint = "api/reportes.php";
    p.accion = "mandar";
    p.datos =
        motor::Valor::de({{"tipo", datos.texto("tipo")}, {"texto", datos.texto("texto")}, {"datos", diagnostico()}});
    p.por_defecto = "No se pudo mandar. Probá de nuevo en un rato.";
    // Captured by value in both callbacks, because they run after this function has returned.
    auto lista_de = [](const motor::Valor& d) {
        const motor::Valor l = d.obtener("lista");
        return l.es_lista() ? l : motor::Valor::nueva_lista();
    };
    // Tied to no panel, so a closed and reopened panel still gets its send button back.
    const bool salio = _m.paneles().pedir(
        nullptr, std::move(p),
        [this, lista_de](const motor::Valor& d) {
            if (_panel) _panel->reporte_listo(true, lista_de(d));
        },
        [this, lista_de](const motor::Valor& d, const std::string& motivo) {
            if (!_panel) return;
            _panel->decir(motivo);
            _panel->reporte_listo(false, lista_de(d));
        });
    // A false from pedir() means the request did not go out, so the panel is released here instead
    // of by an answer.
    if (!salio && _panel) _panel->reporte_listo(false, motor::Valor::nueva_lista());
}

// Success is silent. A failure goes out as a scene notice and not into the panel, so it does not
// need the panel open. A missing "gp" is sent as 0.
void AjustesMundo::_grupo(const motor::Valor& datos) {
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p;
    p.endpoint = "api/options.php";
    p.datos = motor::Valor::de({{"gp", datos.ent("gp", 0)}});
    p.por_defecto = "No se pudo guardar";
    _m.paneles().pedir(
        nullptr, std::move(p), [](const motor::Valor&) {},
        [this](const motor::Valor&, const std::string& motivo) { _m.aviso(motivo); });
}

std::string AjustesMundo::diagnostico() const {
    const motor::Arbol* a = _m.arbol();
    const Actualizador* act = a ? a->global_como<Actualizador>("Actualizador") : nullptr;
    const Quality* q = Quality::uno();
    const glm::vec2 pantalla = _m.acceso().tam_vista();
    const double ms = q ? q->mediana_ms() : 0.0;
    // Frame rate from the median frame time: 16.7 ms gives 59.9, rounded to 60. A median of 0
    // gives 0 and avoids the division.
    const int fps = ms > 0.0 ? static_cast<int>(std::lround(1000.0 / ms)) : 0;
    const Ses* ses = Ses::uno();
    int x = 0, z = 0;
    std::string nivel = "?";
    // Without a hero the position stays 0, 0 and the level "?", even if the session already knows
    // a level.
    if (_m.s.heroe) {
        const glm::vec3 p = _m.pos_heroe();
        x = static_cast<int>(std::lround(p.x));
        z = static_cast<int>(std::lround(p.z));
        if (ses && ses->yo.tiene("level")) nivel = std::to_string(ses->yo.ent("level", 1));
    }
    // The session's current map comes first, then the scene's map id; if both are empty the text
    // shows "?".
    const std::string mapa = ses && !ses->mapa_actual.empty() ? ses->mapa_actual : _m.s.mapa_id;
    const std::string equipo = motor::Sistema::modelo();
    return "v" + (act ? act->version() : std::string(Actualizador::BASE)) + " · " + motor::Sistema::nombre() + " " +
           (equipo.empty() ? std::string("?") : equipo) + " · " +
           std::to_string(static_cast<int>(pantalla.x)) + "x" + std::to_string(static_cast<int>(pantalla.y)) +
           " · calidad " + std::to_string(q ? q->nivel : 1) + " · " + std::to_string(fps) + " fps · " +
           (mapa.empty() ? std::string("?") : mapa) + " (" + std::to_string(x) + ", " + std::to_string(z) + ") · nv " +
           nivel;
}

}  // namespace velmora
