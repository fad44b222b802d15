/*
 * Keeps the tour and the tips as two states of one layer, moved on once a frame by paso and by
 * presses in entrada_capa. Both share the clock _t, the clip length _largo_voz and the one voice
 * player, so starting either stops the clip before it. A tour runs from empezar through _ir, step
 * by step, to _terminar; a tip runs from consejo to _siguiente_consejo, which takes the next from
 * the queue. The drawing leaves the button and balloon rectangles that entrada_capa tests, so a
 * press finds nothing until a frame has been drawn.
 */
#include "ui/pantallas/tutorial.h"

#include <algorithm>
#include <cmath>

#include "core/audio.h"
#include "motor/base/evento.h"
#include "ui/hud/hud.h"
#include "ui/marco/carga.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/historia_estado.h"

namespace velmora {

using motor::Valor;

// Each row holds the text and clip id, the HUD key given to rect_de (empty: no hole), and whether
// the end of the voice moves the step on. The rows with false wait for the player: a press on the
// greeting and the farewell, a walk or a press on "e_mover".
const std::array<Tutorial::Paso, Tutorial::PASOS_N> Tutorial::PASOS = {{
    {"e_hola", "", false},
    {"e_mover", "joystick", false},
    {"e_camara", "", true},
    {"e_vida", "vida", true},
    {"e_atacar", "atacar", true},
    {"e_poderes", "poderes", true},
    {"e_pociones", "pociones", true},
    {"e_auto", "auto", true},
    {"e_bolsa", "bolsa", true},
    {"e_menu", "menu", true},
    {"e_mapa", "minimapa", true},
    {"e_misiones", "misiones", true},
    {"e_fin", "", false},
}};

Tutorial::Tutorial() : motor::Capa(ORDEN, "tutorial") {
    // A voice player of its own, as the story has.
    voz = Bienvenida::voz_del_juego();
    musica = Bienvenida::musica_del_juego;
    leer = Bienvenida::leer_del_juego;
    imagen = Bienvenida::imagen_del_juego;
    sonar = [](const std::string& n, double v) {
        if (Audio* a = Audio::uno()) a->sonar(n, v);
    };
}

// Safe to repeat after al_salir_arbol or _terminar: _bajar_musica does nothing when the music is
// already restored.
Tutorial::~Tutorial() { _bajar_musica(false); }

// ------------------------------------------------------------------ data

std::string Tutorial::texto_de(const Valor& datos, std::string_view id, const std::string& idioma) {
    if (!datos.es_dic()) return {};
    // The first row with the id wins, in the order of GRUPOS, even if its text turns out empty;
    // later groups are then not searched.
    for (std::string_view g : GRUPOS) {
        const Valor filas = datos.lista(g);
        for (std::size_t i = 0; filas.es_lista() && i < filas.tam(); i++) {
            const Valor f = filas.en(i);
            if (!f.es_dic() || f.texto("id") != id) continue;
            const std::string t = f.texto(idioma);
            return t.empty() ? f.texto("es") : t;
        }
    }
    return {};
}

// Searches in the same order as texto_de, so a tip's portrait and name belong to the row its text
// came from.
std::string Tutorial::rol_de(const Valor& datos, std::string_view id) {
    if (!datos.es_dic()) return {};
    for (std::string_view g : GRUPOS) {
        const Valor filas = datos.lista(g);
        for (std::size_t i = 0; filas.es_lista() && i < filas.tam(); i++)
            if (filas.en(i).es_dic() && filas.en(i).texto("id") == id) return filas.en(i).texto("rol");
    }
    return {};
}

// A 6 s clip gives 8.5 s and a 3 s clip the minimum of 7. Without a clip, 140 characters give 10
// s, and the minimum holds up to 98 characters.
double Tutorial::dura_consejo(double v, int caracteres) {
    if (v > 0) return std::max(7.0, v + 2.5);
    return std::max(7.0, caracteres / 14.0);
}

std::string Tutorial::nombre_de(const std::string& rol) const {
    if (rol.empty()) return {};
    const Valor h = _datos.dic("hablan");
    const Valor fila = h.es_dic() ? h.obtener(rol) : Valor();
    // A speaker's row is a list whose third element maps languages to names; a shorter or
    // different row gives no name.
    if (!fila.es_lista() || fila.tam() < 3 || !fila.en(2).es_dic()) return {};
    const std::string n = fila.en(2).texto(idioma);
    return n.empty() ? fila.en(2).texto("es") : n;
}

void Tutorial::poner_guion(Valor guion) {
    _datos = Bienvenida::guion_dado(std::move(guion));
    _guion_dado = true;
}

std::string Tutorial::_etiqueta(std::string_view clave) const {
    return Bienvenida::texto_cartel(_datos, idioma, clave);
}

// ------------------------------------------------------------------ set-up

void Tutorial::al_listo() { _preparar(); }

void Tutorial::al_salir_arbol() { _bajar_musica(false); }

// Runs once, from al_listo or from the first empezar or consejo, whichever comes first. The hooks
// leer and imagen and a given script must therefore be set before that.
void Tutorial::_preparar() {
    if (_preparada) return;
    _preparada = true;
    poner_orden(ORDEN);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    poner_proceso(true);
    poner_toma_pulsaciones(false);
    _fuente = Estilo::fuente();
    _letra_nombre = Carga::letra("fonts/cinzel.woff2", 600);
    if (!_letra_nombre) _letra_nombre = _fuente;
    if (!_guion_dado) _datos = Bienvenida::leer_guion(leer ? leer(Bienvenida::DATOS) : std::nullopt);
    _elara = imagen ? imagen("ui_bienvenida/elara.webp") : nullptr;
    for (const std::string& a : Estilo::dispositivo().argumentos)
        if (a == "--tutorial-rapido") _rapido = true;
}

// Calls the hook only on a change, so the several places that restore the music need not know
// whether it was lowered.
void Tutorial::_bajar_musica(bool si) {
    if (si == _musica_baja) return;
    _musica_baja = si;
    if (musica) musica(si);
}

std::shared_ptr<motor::Textura> Tutorial::_retrato(const std::string& rol) {
    if (rol.empty() || rol == "guide") return _elara;
    auto it = _retratos.find(rol);
    if (it != _retratos.end()) return it->second;
    std::shared_ptr<motor::Textura> t;
    if (rol == "quest") {
        t = imagen ? imagen("ui_bienvenida/capitana.webp") : nullptr;
    } else if (const Hud::Simbolo* s = Hud::simbolo(rol); s && nombre_llano(s->icono)) {
        t = imagen ? imagen("ui_iconos/" + std::string(s->icono) + ".png") : nullptr;
    }
    // A missing picture is stored too, as null, so that the drawing does not ask for it again in
    // each frame.
    _retratos.emplace(rol, t);
    return t;
}

// ------------------------------------------------------------------ the tour

void Tutorial::empezar(int desde) {
    _preparar();
    _corriendo = true;
    // A showing tip gives way to the tour, and _ir stops its clip through _hablar. Tips still in
    // the queue stay there and follow after the tour.
    if (_consejo) {
        _consejo.reset();
        _r_globo = {};
    }
    _bajar_musica(true);
    // A negative step starts at the first.
    _ir(std::max(0, desde));
}

void Tutorial::_ir(int i) {
    // Going past the last row is how the tour completes, so the next button on step 12 and
    // empezar(13) both end in termino(true).
    if (i >= PASOS_N) return _terminar(true);
    _paso = i;
    _t = 0;
    _largo_voz = _hablar(std::string(PASOS[static_cast<std::size_t>(i)].id));
    if (sonar) sonar("abrir", 0.35);
    redibujar();
}

double Tutorial::_hablar(const std::string& id) {
    if (voz.detener) voz.detener();
    // Id and language become part of a path, so both must be plain names. A result of 0 means no
    // clip: the step then does not move on by voice, and the text appears whole.
    if (!nombre_llano(id) || !nombre_llano(idioma) || !voz.tocar) return 0;
    return std::max(0.0, voz.tocar("voz/" + idioma + "/" + id + ".ogg"));
}

void Tutorial::_terminar(bool completa) {
    if (!_corriendo) return;
    _corriendo = false;
    poner_toma_pulsaciones(false);
    if (voz.detener) voz.detener();
    _paso = -1;
    _bajar_musica(false);
    redibujar();
    // Emitted last, with the state already cleared, so a listener may start a tip or a new tour
    // from its handler.
    termino.emitir(completa);
}

// ------------------------------------------------------------------ tips

void Tutorial::consejo(const std::string& id) {
    _preparar();
    if (_corriendo) return;
    const std::string texto = texto_de(_datos, id, idioma);
    if (texto.empty()) return;
    if (_consejo || (otra_voz && otra_voz())) {
        // The queue holds an id once, but the tip on screen is no longer in it and can be queued
        // again.
        if (std::find(_cola.begin(), _cola.end(), id) == _cola.end()) _cola.push_back(id);
        return;
    }
    _t = 0;
    _rol = rol_de(_datos, id);
    const double v = _hablar(id);
    _largo_voz = v;
    _consejo = Consejo{texto, 0, dura_consejo(v, TextoHistoria::largo(texto))};
    if (sonar) sonar("abrir", 0.4);
    redibujar();
}

void Tutorial::_siguiente_consejo() {
    _consejo.reset();
    if (voz.detener) voz.detener();
    _r_globo = {};
    redibujar();
    if (_cola.empty()) return;
    // Copied before the pop, which destroys the element that front refers to.
    const std::string id = _cola.front();
    _cola.pop_front();
    consejo(id);
}

// ------------------------------------------------------------------ each frame

void Tutorial::paso(double dt) {
    if (!_corriendo && !_consejo) {
        // The other voice is tested before the pop, because consejo would put the id back at the
        // end and change the order.
        if (!_cola.empty() && !(otra_voz && otra_voz())) {
            const std::string id = _cola.front();
            _cola.pop_front();
            consejo(id);
        }
        return;
    }
    _t += dt;
    const float alto = lienzo().tam().y > 0 ? lienzo().tam().y : 720.0f;
    _e = Estilo::escala_ui(1.3f * alto, 0.8f, 1.9f);
    if (_corriendo) {
        const Paso& p = PASOS[static_cast<std::size_t>(_paso)];
        // Read anew in each frame, so the hole follows a HUD piece that moves or disappears.
        _objetivo = p.clave.empty() || !rect_de ? motor::Rect{} : rect_de(p.clave);
        const bool vacio = _objetivo.ancho <= 0 || _objetivo.alto <= 0 || _hueco.ancho <= 0 || _hueco.alto <= 0;
        if (vacio) {
            _hueco = _objetivo.ancho > 0 && _objetivo.alto > 0 ? _objetivo : motor::Rect{};
        } else {
            // The hole glides from one piece to the next by a share of the remaining distance:
            // 0.15 at 60 frames a second. The cap of 1 keeps a long frame from overshooting. When
            // either rectangle is empty, the hole jumps instead.
            const float k = std::min(1.0f, 9 * static_cast<float>(dt));
            _hueco.x += (_objetivo.x - _hueco.x) * k;
            _hueco.y += (_objetivo.y - _hueco.y) * k;
            _hueco.ancho += (_objetivo.ancho - _hueco.ancho) * k;
            _hueco.alto += (_objetivo.alto - _hueco.alto) * k;
        }
        const bool mover = p.id == "e_mover";
        if (mover && caminado && caminado() > 2.5 && _t > 1.5) {
            if (sonar) sonar("juntar", 0.6);
            _ir(_paso + 1);
            return;
        }
        // The quick run still waits for a walk on the walking step.
        if (_rapido && !mover && _t > 1.5) {
            _ir(_paso + 1);
            // Leaving here matters: _ir may have ended the tour and released the presses, and the
            // line at the end of this branch would take them again.
            return;
        }
        // A 4 s clip moves the step on after 5.2 s, and not while the player still reports sound,
        // as when a clip started late.
        if (p.tras_voz && _largo_voz > 0 && !(voz.sonando && voz.sonando()) && _t > _largo_voz + 1.2) {
            _ir(_paso + 1);
            return;
        }
        poner_toma_pulsaciones(!mover);
    } else {
        poner_toma_pulsaciones(false);
        _consejo->visto += dt;
        if (_consejo->visto > _consejo->dura) _siguiente_consejo();
    }
    redibujar();
}

// ------------------------------------------------------------------ input

void Tutorial::entrada_capa(motor::Evento& e) {
    if ((!_corriendo && !_consejo) || Estilo::eco(e)) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE && e.pulsado;
    const bool clic = e.tipo == motor::TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1;
    if (!toque && !clic) return;
    const glm::vec2 p{e.x, e.y};
    auto crecido = [](const motor::Rect& r, float d) {
        return motor::Rect{r.x - d, r.y - d, r.ancho + 2 * d, r.alto + 2 * d};
    };
    if (!_corriendo) {
        if (_r_globo.ancho > 0 && _r_globo.contiene(p)) {
            e.marcar_manejado();
            _siguiente_consejo();
        }
        return;
    }
    if (_r_siguiente.ancho > 0 && crecido(_r_siguiente, 8).contiene(p)) {
        e.marcar_manejado();
        if (sonar) sonar("clic", 0.7);
        return _ir(_paso + 1);
    }
    // The step is tested as well as the rectangle, since until the next frame is drawn the
    // rectangle may still be that of the step before.
    if (_paso < PASOS_N - 1 && _r_omitir.ancho > 0 && crecido(_r_omitir, 6).contiene(p)) {
        e.marcar_manejado();
        if (sonar) sonar("clic", 0.6);
        return _terminar(false);
    }
    // On the walking step the press stays unhandled, so that the joystick under the layer can
    // receive it.
    if (PASOS[static_cast<std::size_t>(_paso)].id != "e_mover") e.marcar_manejado();
}

}  // namespace velmora
