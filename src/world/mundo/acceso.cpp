/*
 * Handles entering, reloading and leaving the world scene, and reports on it through log lines and
 * the debug text. Nearly all its state lives in the shared EstadoMundo, where the flags rearmando
 * and saliendo keep a reload or a quit from starting twice and block a late world entry. Reload
 * and quit follow the same path: stop the background work, wait two frames, then make the final
 * call on the tree. A requested picture ends in _despues_de_foto, which leads to the quit when a
 * terrain exists.
 */
#include "world/mundo/acceso.h"
#include "world/entorno/ciudad.h"

#include <cmath>
#include <limits>

#include "core/bus.h"
#include "core/catalogo/mapas.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/capa.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista3d.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"
#include "net/net.h"
#include "net/ses.h"
#include "world/efectos/efectos.h"
#include "world/entorno/decorado.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/submarino.h"
#include "world/entorno/torre.h"
#include "world/entorno/terreno.h"
#include "world/actores/entidades.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/medidas.h"
#include "world/mundo/mundo.h"
#include "world/entorno/camara_juego.h"

namespace velmora {

void Acceso::entrada_al_mundo() {
    EstadoMundo& s = _m.s;
    // A scene on its way out enters nothing: the view switch's notice waits for the new one.
    if (s.rearmando || s.saliendo) return;
    if (Ses* ses = Ses::uno(); ses && !ses->aviso_vista.empty()) {
        std::string texto = ses->aviso_vista;
        // The session's copy is emptied before the delayed call is set up, so the notice is shown
        // once. This comes ahead of the once-per-scene test below, so a notice still appears when
        // the entry move has already been made.
        ses->aviso_vista.clear();
        if (motor::Arbol* a = _m.arbol()) a->despues(1.0, [this, texto] { _m.notificar(texto, "bueno"); }, &_m);
    }
    // A run that only takes a picture skips the welcome and the camera move, unless one of the
    // story options was asked for as well.
    const bool foto_sin_historia = s.op.foto_en > 0 && !s.op.intro && !s.op.bienvenida && !s.op.tutorial;
    if (s.entro_una_vez || foto_sin_historia || !s.camara) return;
    s.entro_una_vez = true;
    // When the welcome starts, it takes the place of the entry move, which is then not made here.
    if (_m.bienvenida_mundo().empezar()) return;
    movida_de_entrada();
}

void Acceso::movida_de_entrada() {
    EstadoMundo& s = _m.s;
    if (s.camara) s.camara->intro();
    if (motor::Arbol* a = _m.arbol(); a && !s.mapa_id.empty()) {
        std::string nombre = Mapas::nombre_de(s.mapa_id);
        a->despues(1.2, [this, nombre] { _m.notificar(nombre, "lugar"); }, &_m);
    }
}

void Acceso::frenar_todo() {
    EstadoMundo& s = _m.s;
    if (s.decorado) s.decorado->frenar();
    if (s.terreno) s.terreno->frenar();
    if (s.con_servidor)
        if (Ses* ses = Ses::uno()) ses->frenar_sondeo();
}

// Takes a member function so that the reload and the quit can share the wait. Without a tree
// nothing can be deferred, and the function runs at once.
void Acceso::_en_dos_cuadros(void (Acceso::*f)()) {
    motor::Arbol* a = _m.arbol();
    if (!a) return (this->*f)();
    // Deferred calls run at the end of a frame: once to reach the next frame, once more for the second.
    a->diferir([this, a, f] { a->despues(0.0, [this, f] { (this->*f)(); }, &_m, true, true); }, &_m);
}

void Acceso::rearmar_escena() {
    EstadoMundo& s = _m.s;
    if (s.rearmando) return;
    s.rearmando = true;
    frenar_todo();
    // Processing is switched off on the nodes visited, so they do not go on updating during the
    // two frames before the scene changes.
    _m.recorrer([](motor::Nodo& n) { n.poner_proceso(false); });
    _en_dos_cuadros(&Acceso::_recargar);
}

void Acceso::_recargar() {
    // Stopped a second time because two frames have passed since rearmar_escena did it.
    frenar_todo();
    if (motor::Arbol* a = _m.arbol()) a->cambiar_escena(Mundo::NOMBRE);
}

// The order matters: background work and the network stop first, then the pointers are cleared,
// then the nodes are freed, and the exit itself comes two frames later. Further calls return at
// the flag.
void Acceso::salir_prolijo() {
    EstadoMundo& s = _m.s;
    if (s.saliendo) return;
    s.saliendo = true;
    frenar_todo();
    if (Net* net = Net::uno()) net->cerrar();
    _m.poner_proceso(false);
    if (s.vista) {
        // Every world node goes with the view; no pointer of the scene may outlive its node.
        auto bajo_vista = [&s](const motor::Nodo* n) {
            // Climbs from the node through its parents, and the view itself counts as being under
            // the view.
            for (; n; n = n->padre())
                if (n == s.vista) return true;
            return false;
        };
        // A part that hangs elsewhere in the tree keeps its pointer. This has to happen before the
        // nodes are freed, since the test reads the parents of live nodes.
        auto soltar = [&](auto*& p) {
            if (p && bajo_vista(p)) p = nullptr;
        };
        soltar(s.ciudad);
        soltar(s.laberinto);
        soltar(s.torre);
        soltar(s.plantas);
        soltar(s.submarino);
        soltar(s.efectos);
        for (motor::Nodo* n : s.vista->hijos()) n->liberar();
        // These five are cleared without the parent test used above.
        s.heroe = nullptr;
        s.camara = nullptr;
        s.terreno = nullptr;
        s.decorado = nullptr;
        s.sol = nullptr;
    }
    _en_dos_cuadros(&Acceso::_terminar);
}

void Acceso::_terminar() {
    if (motor::Arbol* a = _m.arbol()) a->salir(0);
}

void Acceso::sacar_foto() {
    _m.s.foto_pedida = true;
    auto ruta = motor::DatosUsuario::global().ruta_real(FOTO);
    motor::Bucle* bucle = motor::Bucle::actual();
    // Without a real path, a loop or a window there is no picture to wait for, and the code goes
    // straight to the closing step with a failure, so a test run still logs its result.
    if (ruta && bucle && bucle->ventana()) {
        // Taken once this frame is drawn.
        const std::string r = *ruta;
        // Connected before the capture is asked for, so its result cannot be missed, and for one
        // capture only.
        bucle->captura_hecha.conectar_una_vez(&_m, [this, r](const std::string& hecha, bool ok) {
            _despues_de_foto(hecha == r ? r : hecha, ok);
        });
        bucle->pedir_captura(r);
        return;
    }
    _despues_de_foto(ruta.value_or(FOTO), false);
}

int Acceso::_bichos() const {
    const Entidades* e = _m.actores().actores();
    return e ? static_cast<int>(e->cuantas()) : 0;
}

void Acceso::_despues_de_foto(const std::string& ruta, bool ok) {
    EstadoMundo& s = _m.s;
    if (!s.terreno) {
        motor::imprimir(motor::fmt("[mundo] foto -> %s err=%d", ruta.c_str(), ok ? 0 : 1));
        return;  // a picture of the title screen: the game goes on
    }
    // --contar: the measurements run first (over many frames), then the summary and the exit.
    if (Medidas& md = _m.medidas(); s.op.contar && !md.hecho()) {
        // While a measurement is running, another finished picture adds nothing: the callback of
        // the first one will write the summary.
        if (md.midiendo()) return;
        md.contar_dibujos();
        // The callback enters this same method again with the same path and result, and passes
        // this block once hecho() is true.
        md.medir([this, ruta, ok] { _despues_de_foto(ruta, ok); });
        return;
    }
    motor::imprimir(motor::fmt("[mundo] foto -> %s err=%d", ruta.c_str(), ok ? 0 : 1));
    const Quality* q = Quality::uno();
    const int trozos = s.terreno ? s.terreno->cuantos() : 0;
    motor::imprimir("[mundo] " + (q ? q->info() : std::string()) + " trozos=" + std::to_string(trozos));
    const auto* v = s.vista;
    const int dibujos = v ? v->estadisticas().llamadas : 0;
    const long long prim = v ? static_cast<long long>(v->estadisticas().primitivas) : 0;
    const int adornos = s.decorado ? s.decorado->cuantas() : 0;
    motor::imprimir(motor::fmt("[perf] dibujos=%d primitivas=%lld adornos=%d ciudad=%d bichos=%d", dibujos, prim,
                               adornos, s.ciudad ? s.ciudad->cuantos() : 0, _bichos()));
    if (s.con_servidor) {
        const Ses* ses = Ses::uno();
        const Net* net = Net::uno();
        // Without a session the record is an empty value, and the name is then logged as "?".
        motor::Valor yo = ses ? ses->yo : motor::Valor();
        std::string nombre = yo.texto("name", "?");
        motor::imprimir(motor::fmt("[red] mapa=%s yo=%s en %s,%s demora=%dms", s.mapa_id.c_str(), nombre.c_str(),
                                   yo.obtener("x").como_texto().c_str(), yo.obtener("y").como_texto().c_str(),
                                   net ? net->demora_ms : 0));
    }
    if (Net* net = Net::uno()) net->cerrar();
    salir_prolijo();
}

void Acceso::refrescar_hud() {
    EstadoMundo& s = _m.s;
    const Quality* q = Quality::uno();
    const motor::Bucle* b = motor::Bucle::actual();
    const double guion = b ? b->tiempos().proceso_ms : 0.0;
    const double dibujo = b ? b->tiempos().dibujo_ms : 0.0;
    const int dibujos = s.vista ? s.vista->estadisticas().llamadas : 0;
    std::string texto = motor::fmt("%s | guion %.1fms dibujo %.1fms | trozos %d | adornos %d | dibujos %d",
                                   q ? q->info().c_str() : "", guion, dibujo, s.terreno ? s.terreno->cuantos() : 0, s.decorado ? s.decorado->cuantas() : 0,
                                   dibujos);
    if (s.con_servidor) {
        const Ses* ses = Ses::uno();
        const Net* net = Net::uno();
        motor::Valor yo = ses ? ses->yo : motor::Valor::nuevo_dic();
        texto += motor::fmt("\n%s  nivel %d  vida %d/%d  zen %lld  |  %s %d,%d  |  bichos %d  |  red %d ms",
                            yo.texto("name").c_str(), yo.ent("level", 1), yo.ent("hp", 0),
                            yo.dic("stats").ent("max_hp", 1), static_cast<long long>(yo.entero("zen", 0)),
                            s.mapa_id.c_str(), yo.ent("x", 0), yo.ent("y", 0), _bichos(), net ? net->demora_ms : 0);
        // An exported build connected to a server drops the whole text built so far. It shows the
        // quality summary if the player's setting asks for it, and an empty line otherwise. The
        // offline text is not affected.
        if (motor::Sistema::funciones().exportado) {
            const Cfg* cfg = Cfg::uno();
            Quality* qq = Quality::uno();
            texto = cfg && cfg->rendimiento && qq ? qq->resumen() : std::string();
        }
    } else {
        texto += "\nmodo prueba — WASD o clic para mover, Q/E girar, rueda acercar";
    }
    s.texto_hud = texto;
    if (s.capa_hud) s.capa_hud->redibujar();
}

glm::vec2 Acceso::tam_vista() const {
    // With no window, or one of zero width, a fixed size is returned so that the ray calculations
    // still have a usable one.
    if (const motor::Ventana* v = motor::Ventana::actual(); v && v->ancho_px() > 0)
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return {1280.0f, 720.0f};
}

// Marches along the view ray in steps of PASO_RAYO until a point is at or under the terrain, then
// narrows down the crossing by halving. The reach is 160 × 0.5 = 80 units. Callers must test for
// infinity before using the result.
glm::vec3 Acceso::suelo_en(glm::vec2 pantalla) const {
    const float inf = std::numeric_limits<float>::infinity();
    const EstadoMundo& s = _m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    if (!cam || !s.terreno) return glm::vec3(inf);
    const glm::vec2 tam = tam_vista();
    const glm::vec3 o = cam->rayo_origen(pantalla, tam);
    const glm::vec3 d = cam->rayo_direccion(pantalla, tam);
    auto debajo = [&](glm::vec3 p) { return p.y <= s.terreno->altura(p.x, p.z); };
    glm::vec3 antes = o;
    for (int i = 1; i <= PASOS_RAYO; ++i) {
        glm::vec3 p = o + d * static_cast<float>(PASO_RAYO * i);
        if (!debajo(p)) {
            antes = p;
            continue;
        }
        // From a camera 10.3 above flat ground at height 0, looking straight down, step 20 is at
        // 0.3 and step 21 at -0.2, so the crossing lies between those two.
        glm::vec3 arriba = antes, abajo = p;
        // Six halvings shrink the 0.5 step to 0.5 / 64, about 0.008 units.
        for (int k = 0; k < 6; ++k) {
            glm::vec3 medio = (arriba + abajo) * 0.5f;
            (debajo(medio) ? abajo : arriba) = medio;
        }
        // The lower end is returned, which has tested as at or under the ground, so the point does
        // not float above it.
        return abajo;
    }
    return glm::vec3(inf);
}

}  // namespace velmora
