/*
 * Plays a shot plan as a state machine: ESPERA waits for the world, TOMA records, FIN does nothing
 * more. Recording is a handshake between two callbacks of the loop. procesar poses camera, actors
 * and effects for frame _i and raises _dibujar_ahora; _dibujar renders that pose, writes it,
 * lowers the flag and advances _i or _toma. Shot time therefore comes from the frame index and not
 * from the real delta, so a slow disk or encoder does not skip pictures. Plan positions are
 * offsets from the hero's place, turned by _g.
 */
#include "world/herramientas/cinematica.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/efectos/efectos.h"
#include "world/entorno/terreno.h"
#include "world/herramientas/escena_herramientas.h"

namespace fs = std::filesystem;

namespace velmora {

Cinematica::Cinematica(EscenaHerramientas& e, std::string plan_json, std::string carpeta)
    : motor::Nodo("cinematica"), _e(e), _ruta_plan(std::move(plan_json)), _carpeta(std::move(carpeta)) {
    poner_proceso(true);
}

Cinematica::~Cinematica() {
    // The draw callback captures this, so it has to be taken off the loop before the object goes;
    // the loop itself may already be gone.
    if (_id_dibujo)
        if (motor::Bucle* b = motor::Bucle::actual()) b->quitar_dibujo(_id_dibujo);
}

std::string Cinematica::archivo(const TomaCine& t, int cuadro) {
    if (t.foto) return t.id + "/00000.png";
    char b[32];
    std::snprintf(b, sizeof b, "%05d.jpg", cuadro);
    return t.id + "/" + b;
}

// A still shot runs through its frames like a film and keeps the middle one: of 49 frames, index
// 24. Movement and effects up to that moment are therefore in the picture.
bool Cinematica::se_escribe(const TomaCine& t, int cuadro) { return !t.foto || cuadro == t.cuadros() / 2; }

void Cinematica::al_listo() {
    std::ifstream f(_ruta_plan, std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream's state alone, so this test tells whether the file
    // opened. On failure _plan stays empty and the run ends with 1.
    if (f) _plan = PlanCine::leer(texto);
    if (!_plan) {
        motor::error("[cine] no se pudo leer " + _ruta_plan);
        _fin(1);
    }
}

void Cinematica::_fin(int codigo) {
    // The phase is set first, so procesar and _dibujar do nothing in frames that still run after
    // terminar returns.
    _fase = Fase::FIN;
    _e.terminar(codigo);
}

float Cinematica::_suelo(float x, float z) const {
    const Terreno* t = _e.terreno();
    return t ? t->altura(x, z) : _base.y;
}

// Height counts from the ground under the point itself, not from the hero's feet; an offset
// without a height lies on the ground.
glm::vec3 Cinematica::_punto(const Desvio& d) const {
    glm::vec3 p = punto_plano(_base, _g, d);
    p.y = _suelo(p.x, p.z) + (d.con_alto ? d.alto : 0.0f);
    return p;
}

void Cinematica::procesar(double) {
    if (_fase == Fase::FIN || !_plan) return;
    if (_fase == Fase::ESPERA) {
        const bool listo = _e.nodo_heroe() && _e.terreno() && !_e.cargando();
        // _extra is −1 until the world is ready or the wait runs out, then counts without going
        // back. The ready frame already counts as 1, so _empezar runs 60 frames later. After a
        // timeout it runs as well, and reports the missing hero itself.
        if (_extra < 0 && (listo || ++_espera >= ESPERA_MAX)) _extra = 0;
        if (_extra >= 0 && ++_extra > ESPERA_EXTRA) _empezar();
        return;
    }
    if (_dibujar_ahora) return;  // the frame asked for has not been drawn yet
    if (_siguiente) {
        _siguiente = false;
        _preparar_toma();
        return;
    }
    // Six steps pass with the new actors in the scene before frame 0 is posed.
    if (_antes > 0) {
        --_antes;
        return;
    }
    _cuadro_toma();
}

void Cinematica::_empezar() {
    motor::Nodo3D* heroe = _e.nodo_heroe();
    if (!heroe) {
        motor::error("[cine] sin héroe: no se pudo entrar al mapa");
        _fin(1);
        return;
    }
    // The origin of every plan position; _punto and _suelo depend on it, so it is read before any
    // shot is prepared.
    _base = heroe->posicion();
    heroe->poner_visible(false);
    if (Figura* f = _e.figura_heroe()) {
        if (Mascota* m = f->mascota()) m->poner_visible(false);
        if (Montura* m = f->montura()) m->poner_visible(false);
    }
    if (motor::Nodo3D* a = _e.actores()) a->poner_visible(false);
    std::optional<glm::vec3> dir;
    if (motor::LuzSol* s = _e.sol()) dir = s->direccion();
    _g = _plan->giro(dir);
    _vt = motor::VistaTextura::crear(_plan->ancho, _plan->alto);
    motor::Bucle* bucle = motor::Bucle::actual();
    if (!_vt || !bucle || !_e.mundo()) {
        motor::error("[cine] no se pudo preparar la vista de la cámara");
        _fin(1);
        return;
    }
    _cam = _e.mundo()->crear<motor::Camara3D>("camara_cine");
    // The fill light the camera carries: far behind it along its turn, so it lights as from one direction.
    auto* relleno = _cam->crear<motor::LuzPunto>("relleno");
    // Relative to the camera, which looks along −z, this comes to about (53, 124, 377): behind,
    // above and slightly to the right. The range of 2000 reaches well past that distance of 400.
    const glm::quat giro = glm::angleAxis(glm::radians(8.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(-18.0f), glm::vec3(1, 0, 0));
    relleno->poner_posicion(giro * glm::vec3(0, 0, 1) * 400.0f);
    relleno->alcance = 2000.0f;
    relleno->atenuacion = 0.0f;
    relleno->energia = static_cast<float>(_plan->relleno);
    relleno->color = {1.0f, 0.96f, 0.9f};
    relleno->especular = 0.6f;
    _id_dibujo = bucle->agregar_dibujo(
        motor::ORDEN_3D + 1.0, [this](const motor::InfoDibujo&) { _dibujar(); }, this);
    _fase = Fase::TOMA;
    _toma = 0;
    // Has to come before _preparar_toma, which indexes the first shot unchecked.
    if (_plan->tomas.empty()) {
        motor::imprimir("[cine] listo: 0 tomas");
        _fin(0);
        return;
    }
    _preparar_toma();
}

// Replaces the last shot's figures with those of shot _toma and rewinds the frame and effect
// counters. It changes the world's nodes, so it is called from the step and not from _dibujar.
void Cinematica::_preparar_toma() {
    for (Actor& a : _actores)
        if (a.f) _e.mundo()->soltar(a.f);
    _actores.clear();
    const TomaCine& t = _plan->tomas[_toma];
    for (const ActorCine& ac : t.actores) {
        Actor a;
        auto* f = _e.mundo()->crear<Figura>("actor_cine");
        if (!f->montar_nombre(ac.m, "personaje")) {
            motor::avisar("[cine] sin modelo: " + ac.m);
            _e.mundo()->soltar(f);
            _actores.push_back(a);  // keeps the indices of the effects
            continue;
        }
        a.f = f;
        // Everything loops if the plan says so; otherwise just the four idle and travel clips do,
        // and the rest play once.
        if (f->animador)
            for (const std::string& n : f->animador->lista_animaciones())
                f->en_bucle(n, ac.bucle || n == "reposo" || n == "caminar" || n == "correr" || n == "volar");
        f->poner_escala(static_cast<float>(ac.esc.value_or(Elenco::escala_de(ac.m))));
        a.desde = _punto(ac.en);
        a.alto_desde = ac.en.con_alto ? ac.en.alto : 0.0f;
        // Without a destination the end equals the start, which _cuadro_toma takes as standing
        // still.
        const Desvio fin = ac.va.value_or(ac.en);
        a.hasta = _punto(fin);
        a.alto_hasta = fin.con_alto ? fin.alto : 0.0f;
        f->poner_posicion(a.desde);
        // The plan's angle is in degrees and _g in radians. Adding _g turns the actor along with
        // the positions, so the layout keeps its shape.
        f->plantar_giro(glm::radians(ac.giro) + _g);
        if (ac.look.es_dic()) f->vestir(ac.look);
        if (!ac.alas.empty()) f->equipar("alas", ac.alas);
        f->animar(ac.anim, true);
        if (ac.tinte) f->tinte(*ac.tinte);
        _actores.push_back(a);
    }
    _cam->poner_fov(t.fov);
    _n = t.cuadros();
    _i = 0;
    _fx_sig = 0;
    _antes = ANTES_DE_TOMA;
    std::error_code ec;
    fs::create_directories(fs::path(_carpeta.empty() ? "." : _carpeta) / t.id, ec);
    if (ec) motor::avisar("[cine] no se pudo crear la carpeta de " + t.id + ": " + ec.message());
}

void Cinematica::_cuadro_toma() {
    const TomaCine& t = _plan->tomas[_toma];
    // Runs from 0 to 1 with both ends included: 5 frames give 0, 0.25, 0.5, 0.75, 1. The max
    // avoids dividing by zero in a one-frame shot, which stays at 0.
    const float k = static_cast<float>(_i) / static_cast<float>(std::max(1, _n - 1));
    const double tiempo = k * t.dur;
    const float s = suavizar(k, t.suave);
    // The camera follows the eased s, the actors the linear k. Both ends are set on the ground
    // first and then blended, so the path between them is straight and ignores hills.
    const glm::vec3 en = glm::mix(_punto(t.desde.en), _punto(t.hasta.en), s);
    const glm::vec3 mira = glm::mix(_punto(t.desde.mira), _punto(t.hasta.mira), s);
    _cam->mirar_desde(en, mira);
    for (std::size_t i = 0; i < _actores.size(); ++i) {
        Actor& a = _actores[i];
        // Relies on _actores having one entry for each planned actor in the same order, failed
        // models included.
        const ActorCine& ac = t.actores[i];
        if (!a.f) continue;
        if (a.hasta != a.desde) {
            glm::vec3 p = glm::mix(a.desde, a.hasta, k);
            // The ground is sampled anew at each frame, so walkers follow the slope. Only fliers
            // add height: from 2 to 6 at k = 0.25 they are 3 above the ground.
            p.y = _suelo(p.x, p.z) + (ac.vuela ? glm::mix(a.alto_desde, a.alto_hasta, k) : 0.0f);
            a.f->poner_posicion(p);
            a.f->mirar_hacia(glm::vec3(a.hasta.x - a.desde.x, 0.0f, a.hasta.z - a.desde.z));
            a.f->animar(ac.anim_andar);
        }
        // The cursor fires each entry once and stops at the first one still to come, so the list
        // has to be in time order.
        while (a.anim_sig < ac.anims.size() && ac.anims[a.anim_sig].first <= tiempo)
            a.f->animar(ac.anims[a.anim_sig++].second, true, 0.6);
    }
    while (_fx_sig < t.fx.size() && t.fx[_fx_sig].t <= tiempo) _disparar(t.fx[_fx_sig++]);
    // Holds procesar back until _dibujar has rendered this pose.
    _dibujar_ahora = true;
}

void Cinematica::_disparar(const EfectoCine& fx) {
    Efectos* ef = _e.efectos();
    if (!ef) return;
    Figura* f = nullptr;
    glm::vec3 donde = _base;
    if (!_actores.empty()) {
        // An index past the end takes the last actor: 5 of 2 becomes index 1. Without a usable
        // figure the effect plays at the hero's place.
        const Actor& a = _actores[std::min<std::size_t>(static_cast<std::size_t>(fx.actor), _actores.size() - 1)];
        f = a.f;
        if (f) donde = f->posicion();
    }
    if (fx.tipo == "nivel") {
        ef->subir_nivel(donde, fx.evo);
    } else if (fx.tipo == "chispas") {
        ef->chispas(40, donde + glm::vec3(0, 1, 0), {1.0f, 0.85f, 0.4f}, {1.0f, 1.0f, 1.0f}, 1.6f, 0.6f, 1.2f);
    } else if (fx.tipo == "poder") {
        const Elenco* el = Elenco::uno();
        const SkillInfo* p = el ? el->poder(fx.id) : nullptr;
        // The catalogue's effect wins, then the plan's, then "slash".
        const std::string efecto = p && !p->fx.empty() ? p->fx : (fx.fx.empty() ? std::string("slash") : fx.fx);
        const std::string tipo = p && !p->tipo.empty() ? p->tipo : std::string("single");
        const int clase = Efectos::clase_de(fx.id, 1);
        const float esc = f ? f->escala().x : 1.0f;
        glm::vec3 frente(0, 0, -1);
        if (f) frente = glm::normalize(glm::vec3(-std::sin(f->yaw()), 0.0, -std::cos(f->yaw())));
        // Without a planned target it aims 3 units ahead, times the caster's scale: 6 for a figure
        // of scale 2.
        const glm::vec3 objetivo = fx.a ? _punto(*fx.a) : donde + frente * 3.0f * esc;
        if (f) f->animar(fx.anim.empty() ? Elenco::conjuro_de(clase) : fx.anim, true, 0.8);
        if (tipo == "buff") {
            ef->poder_aura(fx.id, clase, donde);
        } else {
            const glm::vec3 hacia = objetivo - donde;
            ef->poder_lanzado(fx.id, clase, donde, hacia, efecto, objetivo);
            ef->poder_impacto(fx.id, clase, efecto, tipo == "aoe_self" ? donde : objetivo, 1.0f, hacia, 0.25f, true);
        }
    }
}

void Cinematica::_dibujar() {
    if (!_dibujar_ahora || _fase != Fase::TOMA || !_vt || !_cam) return;
    _dibujar_ahora = false;
    const TomaCine& t = _plan->tomas[_toma];
    motor::OpcionesVista op;
    op.msaa = 8;
    op.fxaa = true;
    const motor::Entorno3D* ent = _e.entorno();
    motor::Renderizador3D::global().dibujar_en(*_vt, *_e.mundo(), *_cam, ent ? *ent : motor::Entorno3D{}, op);
    // Every frame is rendered, but a still shot skips reading back and encoding for all except its
    // kept one. A failed write warns and the run goes on.
    if (se_escribe(t, _i)) {
        std::optional<motor::Imagen> img = _vt->leer();
        const fs::path ruta = fs::path(_carpeta.empty() ? "." : _carpeta) / archivo(t, _i);
        std::optional<motor::SalidaImagen::Bytes> b;
        if (img) b = t.foto ? motor::SalidaImagen::png(*img) : motor::SalidaImagen::jpg(*img, CALIDAD_JPG);
        std::ofstream f(ruta, std::ios::binary);
        if (b) f.write(reinterpret_cast<const char*>(b->data()), static_cast<std::streamsize>(b->size()));
        if (!b || !f) motor::avisar("[cine] no se pudo escribir " + ruta.string());
    }
    if (++_i < _n) return;
    motor::imprimir("[cine] toma " + t.id + " " + std::to_string(_n) + " cuadros");
    ++_hechas;
    if (++_toma < _plan->tomas.size()) {
        _siguiente = true;  // made on the next frame's step, outside the drawing
        return;
    }
    motor::imprimir("[cine] listo: " + std::to_string(_hechas) + " tomas");
    _fin(0);
}

}  // namespace velmora
