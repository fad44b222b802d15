/*
 * Starts the world scene in a fixed order: switches, services, debug line, loading screen, then
 * the branch that picks the offline map, the sign-in or the title. The switches are kept in the
 * scene state, where the later steps read them. Cfg, Net, Quality and Bus are looked up when
 * needed, and a step whose service is null is skipped. entrar() and elegir_personaje() check the
 * server address before they hand over to Titulo.
 */
#include "world/mundo/inicio.h"

#include <algorithm>
#include <cctype>

#include "core/actualizador.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "core/perfil.h"
#include "core/quality.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/sistema.h"
#include "net/net.h"
#include "net/ses.h"
#include "motor/escena3d/vista3d.h"
#include "ui/marco/carga.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/portada.h"
#include "world/entorno/mapa_prueba.h"
#include "world/mundo/acceso.h"
#include "world/mundo/cuadro.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"
#include "world/mundo/mundo.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/titulo.h"

namespace velmora {

// The switches have to be read first, since the services and the branch depend on them. The branch
// goes last because it can start building the world, and by then the loading screen must already
// be connected to the world entry.
void Inicio::empezar() {
    _leer_argumentos();
    _aplicar_servicios();
    if (motor::Arbol* a = _m.arbol()) {
        // A start that lasts 8 s confirms the mounted patch as good.
        a->despues(CONFIRMAR_PARCHE, [a] {
            // Looked up when the timer fires; without that global the confirmation is skipped. The
            // callback captures the tree and not this object, so it does not depend on the scene
            // still being there.
            if (auto* act = a->global_como<Actualizador>("Actualizador")) act->confirmar();
        });
    }
    // The interface's icons load in the background, so their first use does not stall.
    if (_m.opciones().con_vista) Iconos3D::precargar();
    _armar_hud();
    if (_m.opciones().con_vista) {
        auto* c = _m.crear<Carga>();
        c->poner_nombre("carga");
        c->listo.conectar(&_m, [this] { _m.acceso().entrada_al_mundo(); });
        // The world shows once its view has made every first draw it held back.
        c->poner_espera([this] { return !_m.s.vista || _m.s.vista->estadisticas().estrenos_pendientes == 0; });
        _m.s.carga = c;
        // The world is built under it from the first frame on, before the per-frame routine first runs.
        if (_m.s.vista) _m.s.vista->opciones.presupuesto_estrenos_ms = Cuadro::ESTRENOS_POR_CUADRO_MS;
    }
    _rama();
}

// A value given in the scene's options wins over what the platform reports.
void Inicio::_leer_argumentos() {
    FuenteInterruptores f;
    f.argumentos = _m.opciones().argumentos.value_or(motor::Sistema::argumentos_usuario());
    f.exportado = _m.opciones().exportado.value_or(motor::Sistema::funciones().exportado);
    // A conditional and not value_or(), whose argument is evaluated in any case: that would take
    // the variable out of the environment even when the options bring their own value.
    f.clave = _m.opciones().clave ? *_m.opciones().clave : clave_de_entorno();
    _m.s.op = leer_interruptores(f);
    _m.s.con_servidor = _m.s.op.con_servidor;
    if (!_m.s.op.no_disponibles.empty()) {
        std::string lista;
        for (const std::string& n : _m.s.op.no_disponibles) lista += (lista.empty() ? "" : " ") + n;
        motor::imprimir("[mundo] interruptores sin efecto en esta versión: " + lista);
    }
}

void Inicio::_aplicar_servicios() {
    const Interruptores& op = _m.s.op;
    // Every request path is appended to the base, so only a plain base is taken.
    if (!op.servidor.empty()) {
        // A refused address leaves the configured server as it was and the start goes on.
        if (!Cfg::base_valida(op.servidor))
            motor::avisar("[mundo] --servidor= no es una dirección base válida: " + op.servidor);
        else if (Cfg* cfg = Cfg::uno())
            cfg->servidor = op.servidor;
    }
    if (Net* net = Net::uno()) {
        net->demora_prueba_ms = std::max(0, op.lag);
        // Kept between 0 and 100, and 0 without a delay: --lag=200 --fallos=150 gives 100, while
        // --fallos=150 alone gives 0.
        net->fallos_prueba = op.lag > 0 ? std::clamp(op.fallos, 0, 100) : 0;
    }
    if (op.perfil) Perfil::poner_activo(true);
    if (op.fisico > 0.0) Estilo::poner_factor(static_cast<float>(op.fisico));
    if (Quality* q = Quality::uno()) {
        // A negative level means none was asked for. Choosing a level also turns the automatic
        // adjustment off, so that it does not replace the choice; --fijo turns it off without
        // choosing a level.
        if (op.calidad >= 0) {
            q->automatico = false;
            q->elegir(op.calidad);
        }
        if (op.fijo) q->automatico = false;
    }
    if (op.sinvsync)
        if (motor::Bucle* b = motor::Bucle::actual()) {
            b->poner_vsync(false);
            b->poner_limite_fps(0.0);
        }
}

void Inicio::_armar_hud() {
    if (_m.opciones().con_vista) {
        auto* capa = _m.crear<motor::Capa>(1, "linea_hud");
        // The text and the plan are read at each drawing, so a change shows without connecting
        // again. An empty text or a missing font draws nothing.
        capa->dibujo.conectar(&_m, [this](motor::Lienzo& l) {
            auto fuente = motor::FuentesInterfaz::predeterminada();
            if (_m.s.texto_hud.empty() || !fuente) return;
            motor::EstiloTexto e;
            e.color = motor::Color(1, 1, 1, 0.92f);
            e.contorno = 4;
            e.color_contorno = motor::Color(0, 0, 0, 0.8f);
            // From the bottom left, growing upward, above the controls.
            const LineaRendimiento::Plan plan = _m.partes_hud().plan_linea();
            // The plan gives the position of the first row; each further row is placed one FILA
            // after it.
            float y = plan.primera;
            for (const std::string& f : plan.filas) {
                l.texto(*fuente, static_cast<int>(LineaRendimiento::LETRA), {LineaRendimiento::MARGEN, y}, f, e);
                y += LineaRendimiento::FILA;
            }
        });
        _m.s.capa_hud = capa;
    }
    if (Bus* bus = Bus::uno()) {
        // Its address is the same at each call, which lets it serve as the tag by which
        // conectar_si_no() knows this connection.
        static const char etiqueta = 0;
        bus->foto_nueva.conectar_si_no(&_m, &etiqueta,
                                       [this](const motor::Valor& f) { _m.correccion().llego_foto(f); });
    }
}

// With a server, a developer name and password sign in directly; otherwise the title shows, and a
// saved token leads on to the character list. Without a server, --portada= shows the title and its
// absence starts the test map.
void Inicio::_rama() {
    EstadoMundo& s = _m.s;
    const Interruptores& op = s.op;
    Ses* ses = Ses::uno();
    if (s.con_servidor) {
        // True when the player comes back from a game in this session. It holds back the developer
        // sign-in, which would otherwise run again, and leads to the list even when --portada= was
        // given.
        const bool vuelve = ses && (ses->volver_a_lista || ses->reentrar != 0);
        if (!op.usuario.empty() && !op.clave.empty() && !vuelve) return entrar();
        _m.titulo().mostrar_portada();
        const Cfg* cfg = Cfg::uno();
        if (cfg && !cfg->token.empty() && (op.portada.empty() || vuelve)) {
            if (Portada* p = _m.titulo().portada()) p->decir("Entrando…");
            elegir_personaje();
        }
        return;
    }
    if (!op.portada.empty()) return _m.titulo().mostrar_portada();
    _m.armado().arrancar(MapaPrueba::generar(256, 256, 20260913, op.tema));
}

// Decides on the address in Cfg, or on an empty one without Cfg. On refusal the log names the
// address, while the player's notice leaves it out.
bool Inicio::_credenciales_seguras() {
    const Cfg* cfg = Cfg::uno();
    const std::string base = cfg ? cfg->servidor : std::string();
    if (Net::direccion_segura(base)) return true;
    motor::error("[mundo] " + base + " no es https ni esta máquina: no se mandan la clave ni la sesión");
    _m.aviso("La conexión con el servidor no es segura: no se puede entrar");
    return false;
}

void Inicio::entrar() {
    if (!_credenciales_seguras()) return;
    _m.titulo().entrar(_m.s.op.usuario, _m.s.op.clave);
}

void Inicio::elegir_personaje() {
    if (!_credenciales_seguras()) return;
    _m.titulo().elegir_personaje();
}

void Inicio::tomar_personaje(std::int64_t id) { _m.titulo().tomar_personaje(id); }

}  // namespace velmora
