/*
 * Runs the screen shown before play: signing in, registering, listing characters and creating one,
 * one step at a time. ir_a changes the step, lays out its text fields and restarts the fade, and
 * paso_cuadro then advances the clocks and applies opacity and offset to the canvas layer and the
 * fields every visible frame. Presses go through leer to _pulsar, which looks them up in _hits and
 * hands the action to _accion. _confirmar and _registrar check the fields and only emit signals,
 * so the owner does the actual signing in and reports back through decir or ir_a.
 */
#include "ui/pantallas/portada.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/audio.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/plataforma/sistema.h"
#include "motor/plataforma/ventana.h"
#include "ui/pantallas/vista_previa.h"

namespace velmora {

using motor::CampoTexto;
using motor::Evento;
using motor::TipoEvento;

namespace {

// Without the surrounding white space.
std::string recortado(std::string_view s) {
    const char* blancos = " \t\r\n\v\f";
    const std::size_t a = s.find_first_not_of(blancos);
    // All blank, or empty. Without this return, substr would be called with npos and throw.
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(blancos) - a + 1));
}

// The whole user name pattern ^[a-zA-Z0-9_]{4,20}$.
bool usuario_valido(std::string_view u) {
    if (u.size() < 4 || u.size() > 20) return false;
    // The byte is taken as unsigned because isalnum is undefined for negative values, which the
    // bytes of accented letters are where char is signed.
    return std::all_of(u.begin(), u.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

Portada::Portada() : motor::Capa(ORDEN, "portada") {
    poner_proceso(true);
    poner_entrada(true);
    poner_toma_pulsaciones(true);  // the background swallows what nothing above took
    // The drawing lives in a child layer so that it can fade and slide without moving this one,
    // which takes the input.
    _capa = crear<motor::Capa>(ORDEN, "lienzo");
    _capa->dibujo.conectar(this, [this](motor::Lienzo& l) { _dibujar(l); });
    // The fields must exist before medir below, which ends by placing all four through their
    // pointers.
    _hacer_campos();
    _vista = crear<VistaPrevia>();
    _vista->poner_nombre("vista");
    // Shown before any world has compiled a program: its first draws go a few a frame.
    _vista->calentar_en_cuadros();
    argumentos = motor::Sistema::argumentos_usuario();
    _look = Aspecto::por_defecto(_clase);
    if (const Cfg* cfg = Cfg::uno()) _usuario->poner_texto(cfg->ultimo_usuario);
    const motor::Ventana* v = motor::Ventana::actual();
    // Without a usable window it starts at 1280 × 720; paso_cuadro measures again once the screen
    // reports another size.
    medir(v && v->ancho_px() > 0 ? glm::vec2(v->ancho_px(), v->alto_px()) : glm::vec2(1280, 720));
}

Portada::~Portada() = default;

// ------------------------------------------------------------------ steps

void Portada::ir_a(Paso p) {
    // Set first, because _colocar_campos picks the fields to show from it.
    paso = p;
    // The old notice goes with the old step, so a message meant for the new one has to be given
    // after ir_a.
    aviso.clear();
    _reloj_paso = 0;
    // Going between signing in and registering keeps the focus and the on-screen keyboard.
    // Creating a character drops them too, although it has a name field, so that step opens
    // without the keyboard.
    if (p != Paso::INGRESO && p != Paso::REGISTRO) {
        motor::ControlTexto::quitar_foco();
        motor::TecladoPantalla::ocultar();
    }
    // The password is not kept once the account is open.
    if (p == Paso::PERSONAJES) _clave->poner_texto("");
    if (p == Paso::CREAR) _preparar_crear();
    _vista->de_nuevo();
    _colocar_campos();
    if (p == Paso::CREAR) {
        // After this frame: the face close-up a developer switch asks for, then the class presentation.
        auto luego = [this, cara = _cara_larga] {
            if (cara) _vista->enfocar_cara(60.0);
            _presentar();
        };
        // Outside a tree there is no queue to defer to, so the work is done at once.
        if (motor::Arbol* a = arbol())
            a->diferir(luego, this);
        else
            luego();
    }
    redibujar();
    _capa->redibujar();
}

void Portada::decir(std::string_view t) {
    aviso = std::string(t);
    _capa->redibujar();
}

// ------------------------------------------------------------------ text fields

void Portada::_hacer_campos() {
    // campo is the address of the member pointer, so one loop can create a field and store it in
    // its member.
    struct Def {
        CampoTexto** campo;
        const char* nombre;
        const char* marcador;
        bool mascara;
        motor::TipoTeclado teclado;
    };
    const Def defs[] = {
        {&_usuario, "usuario", "usuario", false, motor::TipoTeclado::TEXTO},
        {&_clave, "clave", "clave", true, motor::TipoTeclado::CONTRASENA},
        {&_nombre, "nombre", "nombre del personaje", false, motor::TipoTeclado::TEXTO},
        {&_correo, "correo", "correo", false, motor::TipoTeclado::CORREO},
    };
    for (const Def& d : defs) {
        CampoTexto* c = crear<CampoTexto>(ORDEN, d.nombre);
        c->poner_marcador(d.marcador);
        c->poner_enmascarado(d.mascara);
        c->teclado = d.teclado;
        c->centrado = true;
        c->estilo = Estilo::panel(false, true);
        c->estilo_foco = Estilo::panel(true, true);
        c->color_texto = Estilo::TEXTO;
        c->color_marcador = Estilo::TEXTO_SUAVE;
        // The e-mail field takes 80 characters and the others 40. The member's address is compared
        // because the pointer itself is not filled in yet.
        c->poner_max_caracteres(d.campo == &_correo ? 80 : 40);
        // Hidden until _colocar_campos shows the fields of the current step.
        c->poner_visible(false);
        *d.campo = c;
    }
    // Enter on the user name moves to the password while that is empty, and otherwise tries to
    // sign in. The focus change is deferred so that it happens after the field has finished with
    // this key. On the registration step _confirmar returns at once, so Enter here does nothing.
    _usuario->enviado.conectar(this, [this](const std::string&) {
        if (paso == Paso::INGRESO && _clave->texto().empty()) {
            if (motor::Arbol* a = arbol())
                a->diferir([this] { _clave->enfocar(); }, this);
            else
                _clave->enfocar();
            return;
        }
        _confirmar();
    });
    // Both steps share this field, so the step decides what Enter submits.
    _clave->enviado.conectar(this, [this](const std::string&) {
        if (paso == Paso::REGISTRO)
            _registrar();
        else
            _confirmar();
    });
    _correo->enviado.conectar(this, [this](const std::string&) { _registrar(); });
}

void Portada::medir(glm::vec2 tam) {
    _tam = tam;
    _e = Estilo::escala_ui(tam.y, 0.6f, 1.6f);
    const float e = _e;
    const float ancho = std::min(560 * e, tam.x - 40 * e);
    // Wide enough for two columns: preview left of the centre, fields right of it. Taking e as 1
    // and 1920 × 1080, h is 756 and w is min(514.08, 691.2) = 514.08, so the preview starts at
    // 405.92 and the fields at 980.
    if (tam.x >= 1000 * e) {
        const float h = 0.7f * tam.y;
        const float w = std::min(0.68f * h, 0.36f * tam.x);
        _vista_r = {tam.x / 2 - 40 * e - w, 0.16f * tam.y, w, h};
        _col = {tam.x / 2 + 20 * e, 0, ancho, tam.y};
    } else {
        // An empty rectangle means no preview; leer tests its width before passing on gestures.
        _vista_r = {};
        _col = {(tam.x - ancho) / 2, 0, ancho, tam.y};
    }
    _colocar_campos();
}

void Portada::_colocar_campos() {
    const float e = _e;
    const int letra = static_cast<int>(24 * e);
    // Every field is hidden first, and then the step shows its own, so nothing is left over from
    // the previous step.
    for (CampoTexto* c : {_usuario, _clave, _nombre, _correo}) {
        c->poner_fuente(Estilo::fuente(), letra);
        c->poner_rect({_col.x, 0, _col.ancho, 58 * e});
        c->poner_visible(false);
    }
    // With a column 1080 high and e = 1, base is 432 and the rows are 92 apart: signing in uses
    // 432 and 524, registering uses 386, 478 and 570, both centred on the same height.
    const float base = 0.4f * _col.alto, fila = 92 * e;
    auto poner = [&](CampoTexto* c, float y, float ancho) {
        c->poner_rect({_col.x, y, ancho, 58 * e});
        c->poner_visible(true);
    };
    switch (paso) {
        case Paso::INGRESO:
            poner(_usuario, base, _col.ancho);
            poner(_clave, base + fila, _col.ancho);
            break;
        case Paso::REGISTRO:
            poner(_usuario, base - fila / 2, _col.ancho);
            poner(_correo, base + fila / 2, _col.ancho);
            poner(_clave, base + 1.5f * fila, _col.ancho);
            break;
        case Paso::CREAR:
            poner(_nombre, 0.21f * _col.alto, _col.ancho - 66 * e);
            break;
        case Paso::PERSONAJES:
            break;
    }
}

CampoTexto* Portada::_campo_con_foco() const {
    // Focus alone is not enough: a hidden field that still had it would lift the screen for
    // nothing.
    for (CampoTexto* c : {_usuario, _clave, _nombre, _correo})
        if (c->tiene_foco() && c->visible()) return c;
    return nullptr;
}

// ------------------------------------------------------------------ every frame

void Portada::paso_cuadro(double dt) {
    // While hidden the clocks stand still, so a fade or presentation goes on from where it was.
    if (!visible_en_arbol()) return;
    _reloj += dt;
    _reloj_paso += dt;
    if (_pres_t >= 0) {
        _pres_t += dt;
        // A negative value means that no presentation is running.
        if (_pres_t >= PRESENTACION) _pres_t = -1;
    }
    for (Onda& o : _ondas) o.edad += dt;
    std::erase_if(_ondas, [](const Onda& o) { return o.edad >= ONDA; });

    float a = static_cast<float>(std::clamp(_reloj_paso / FUNDIDO, 0.0, 1.0));
    // Eases the fade in and out: a quarter of the way through gives 0.156, half gives 0.5, and the
    // ends stay 0 and 1.
    a = a * a * (3 - 2 * a);
    _opacidad = a;
    // Runs before the offsets below, which use the lift it computes for this frame.
    _subir_por_teclado(dt);
    _capa->poner_opacidad(a);
    // The canvas slides in and is lifted for the keyboard; the fields fade with it but take only
    // the lift.
    _capa->poner_desplazamiento({0, (1 - a) * DESLIZ * _e + _subida});
    for (CampoTexto* c : {_usuario, _clave, _nombre, _correo}) {
        c->poner_opacidad(a);
        c->poner_desplazamiento({0, _subida});
    }
    if (paso == Paso::INGRESO || paso == Paso::REGISTRO) {
        _vitrina_t += dt;
        if (_vitrina_t > VITRINA) {
            _vitrina_t = 0;
            _vitrina = (_vitrina + 1) % 3;
        }
    }
    const glm::vec2 t = motor::SistemaCapas::global().tam_pantalla();
    // A zero size is ignored, and the layout is redone only when the size really changed.
    if (t.x > 0 && t.y > 0 && t != _tam) medir(t);
    redibujar();
    _capa->redibujar();
}

void Portada::_subir_por_teclado(double dt) {
    float meta = 0;
    CampoTexto* c = _campo_con_foco();
    const bool hay_teclado = alto_teclado || motor::TecladoPantalla::existe();
    const float alto = alto_teclado ? alto_teclado() : motor::TecladoPantalla::alto();
    if (hay_teclado && c && alto > 0) {
        const motor::Ventana* v = motor::Ventana::actual();
        const float alto_ventana = v && v->alto_px() > 0 ? static_cast<float>(v->alto_px()) : _tam.y;
        // The keyboard's height comes in window pixels and the layout may use another size: 400 of
        // a 1440-pixel window is 300 on a layout 1080 high.
        const float teclado = alto * _tam.y / alto_ventana;
        const float abajo = c->rect().abajo() + 80 * _e;
        const float libre = _tam.y - teclado - 10 * _e;
        // Only ever lifts, never lowers. With e = 1, a height of 1080 and a keyboard of 500, 570
        // stays free; a field ending at 628 needs 708 with its margin of 80, so the lift is -138.
        meta = std::min(0.0f, libre - abajo);
        // The lift stops where the field's top would come within 8 units of the screen's top, even
        // if the keyboard then covers part of the margin below.
        meta = std::max(meta, -(c->rect().y - 8 * _e));
    }
    // Closes the same share of the gap per unit of time at any frame rate: after 0.25 s a tenth of
    // it is left, whether in one step or many.
    const float k = 1 - static_cast<float>(std::pow(0.0001, dt));
    _subida += (meta - _subida) * k;
    // The approach never quite arrives by itself, so the last half unit is jumped.
    if (std::abs(meta - _subida) < 0.5f) _subida = meta;
}

// ------------------------------------------------------------------ input

bool Portada::leer(Evento& e) {
    if (!visible_en_arbol() || e.manejado) return false;
    if (tapada && tapada()) return false;
    // The canvas is drawn shifted, so the press is shifted back to match the stored rectangles:
    // with a lift of -138, a press at 500 looks up 638.
    const glm::vec2 local{e.x, e.y - _capa->desplazamiento().y};
    // The preview sees the event before the filter for presses below, which would drop moves and
    // releases.
    if (paso == Paso::CREAR && _vista_r.ancho > 0 && _gestos_vista(e, local)) {
        e.marcar_manejado();
        return true;
    }
    if (Estilo::eco(e)) return false;
    const bool raton = e.tipo == TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1;
    const bool toque = e.tipo == TipoEvento::TOQUE && e.pulsado;
    if (!raton && !toque) return false;
    _ondas.push_back({{e.x, e.y}, 0.0});
    if (_pulsar(local)) {
        e.marcar_manejado();
        return true;
    }
    // A press on the preview that hit no button starts turning the figure.
    if (paso == Paso::CREAR && _vista_r.contiene(local)) {
        _girando = true;
        e.marcar_manejado();
        return true;
    }
    return false;
}

bool Portada::_pulsar(glm::vec2 p) {
    p = Estilo::acertar(_hits, p);
    // Searched from the end, so where areas overlap the one registered last gets the press.
    for (auto it = _hits.rbegin(); it != _hits.rend(); ++it) {
        if (!it->rect.contiene(p)) continue;
        const HitEntry h = *it;  // the action may rebuild the list
        _sonar("clic", 0.7);
        _accion(h.accion, h.dato);
        return true;
    }
    return false;
}

void Portada::_accion(const std::string& a, const motor::Valor& dato) {
    if (a == "entrar") return _confirmar();
    if (a == "a_registro") return ir_a(Paso::REGISTRO);
    if (a == "google") return google_pedido.emitir();
    if (a == "olvide") return olvide_pedido.emitir();
    if (a == "registrar") return _registrar();
    if (a == "a_ingreso") return ir_a(Paso::INGRESO);
    if (a == "creditos") return creditos_pedido.emitir();
    if (a == "a_crear") return ir_a(Paso::CREAR);
    if (a == "a_personajes") return ir_a(Paso::PERSONAJES);
    // Names not handled above belong to the character steps.
    _accion_personajes(a, dato);
}

void Portada::_confirmar() {
    // Enter in a field can call this on another step, so the step is checked here and not by the
    // callers.
    if (paso != Paso::INGRESO) return;
    const std::string usuario = recortado(_usuario->texto());
    // Taken as typed: spaces may be part of a password, while the user name is trimmed.
    const std::string clave = _clave->texto();
    if (usuario.empty() || clave.empty()) return decir("Falta el usuario o la clave");
    if (Cfg* cfg = Cfg::uno()) {
        // Remembered as soon as it is sent, before the answer is known, so a refused attempt also
        // fills the field next time.
        cfg->ultimo_usuario = usuario;
        cfg->guardar();
    }
    // Said before the signal, so a handler that answers at once can replace the notice without it
    // being overwritten.
    decir("Entrando…");
    entrar_pedido.emitir(usuario, clave);
}

void Portada::_registrar() {
    if (paso != Paso::REGISTRO) return;
    const std::string usuario = recortado(_usuario->texto());
    const std::string correo = recortado(_correo->texto());
    const std::string clave = _clave->texto();
    if (!usuario_valido(usuario)) return decir("El usuario va de 4 a 20 letras o números, sin espacios");
    if (correo.find('@') == std::string::npos || correo.find('.') == std::string::npos)
        return decir("Falta un correo válido");
    // Length in characters, not bytes.
    std::size_t letras = 0;
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx: "ñ" is two bytes and counts
    // once, so eight of them pass although they take 16 bytes.
    for (unsigned char c : clave) letras += (c & 0xC0) != 0x80;
    if (letras < 8) return decir("La clave necesita 8 letras o más");
    if (Cfg* cfg = Cfg::uno()) {
        cfg->ultimo_usuario = usuario;
        cfg->guardar();
    }
    decir("Creando la cuenta…");
    registrar_pedido.emitir(usuario, correo, clave);
}

// A given sonido function replaces the game's audio entirely; with neither present the call is
// silent.
void Portada::_sonar(const std::string& n, double v) {
    if (sonido)
        sonido(n, v);
    else if (Audio* a = Audio::uno())
        a->sonar(n, v);
}

std::int64_t Portada::_ahora_ms() const { return reloj_ms ? reloj_ms() : motor::Reloj::ms(); }

motor::Lienzo& Portada::dibujar_contenido(glm::vec2 tam) {
    // Draws at this size immediately instead of waiting for a frame. The canvas returned belongs
    // to _capa, so it must not outlive this screen.
    _capa->_dibujar_ahora(tam);
    return _capa->lienzo();
}

}  // namespace velmora
