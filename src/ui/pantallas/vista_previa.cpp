#include "ui/pantallas/vista_previa.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "motor/animacion/animacion.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/caja_ejes.h"
#include "motor/base/log.h"
#include "motor/escena3d/arreglos_malla.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/particulas.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"
#include "world/actores/nodos.h"

namespace velmora {

namespace {
constexpr double PI = std::numbers::pi;

double envolver(double a) {
    a = std::fmod(a + PI, 2 * PI);
    if (a < 0) a += 2 * PI;
    return a - PI;
}

// Embers and the burst share one look: small unshaded additive spheres that fade in and out.
motor::AjustesParticulas chispas(int cantidad, float vida, glm::vec3 semiejes, float vmin, float vmax, float radio) {
    motor::AjustesParticulas a;
    a.cantidad = cantidad;
    a.vida = vida;
    a.forma = motor::FormaEmision::CAJA;
    a.semiejes = semiejes;
    a.direccion = {0, 1, 0};
    a.dispersion = 25;
    a.velocidad_min = vmin;
    a.velocidad_max = vmax;
    a.gravedad = {0, 0.15f, 0};
    a.tamano = 2 * radio;
    a.escala_min = 0.6f;
    a.escala_max = 1.4f;
    a.aditivo = true;
    a.malla = motor::Malla::desde(motor::primitivas::esfera(0.5f, 1.0f, 6, 3));
    a.rampa_color = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    return a;
}
}  // namespace

const std::array<motor::Color, 7> VistaPrevia::COLOR_CLASE = {{{0.95f, 0.75f, 0.35f},
                                                               {0.55f, 0.55f, 1.0f},
                                                               {0.45f, 0.95f, 0.55f},
                                                               {0.85f, 0.45f, 1.0f},
                                                               {1.0f, 0.55f, 0.25f},
                                                               {0.95f, 0.4f, 0.75f},
                                                               {0.35f, 0.9f, 0.95f}}};
const std::array<const char*, 7> VistaPrevia::POSE_CLASE = {"golpe2", "conjuro",  "disparar", "girar",
                                                            "golpe",  "conjuro2", "patada"};

const char* VistaPrevia::pose_de(int clase) { return clase >= 1 && clase <= 7 ? POSE_CLASE[clase - 1] : "golpe"; }

VistaPrevia::VistaPrevia() : motor::Nodo("VistaPrevia") {
    _armar_escenario();
    prender(false);
    _prendida = false;
}

VistaPrevia::~VistaPrevia() = default;

void VistaPrevia::_armar_escenario() {
    _vista = crear<motor::Vista3D>("escena");
    auto* raiz = _vista->crear<motor::Nodo3D>("escenario");
    motor::Entorno3D& ent = _vista->entorno;
    ent.fondo = motor::Fondo::COLOR;
    ent.color_fondo = {0, 0, 0};
    ent.ambiente = {0.62f, 0.66f, 0.76f};
    ent.energia_ambiente = 0.85f;
    ent.cielo.alto = {0.3f, 0.42f, 0.62f};
    ent.cielo.horizonte = {0.72f, 0.74f, 0.78f};
    ent.cielo.suelo = {0.2f, 0.19f, 0.18f};
    ent.tonos = motor::MapeoTonos::FILMICO;
    ent.blanco = 3.2f;
    _vista->opciones.msaa = 2;
    _vista->opciones.fondo_transparente = true;

    struct Luz {
        glm::vec3 giro;
        float energia;
        glm::vec3 color;
    };
    const Luz luces[] = {{{-34, 148, 0}, 2.2f, {1.0f, 0.96f, 0.9f}},
                         {{-18, -42, 0}, 0.55f, {0.72f, 0.8f, 1.0f}},
                         {{-12, 0, 0}, 0.6f, {1.0f, 0.96f, 0.92f}}};
    for (const Luz& l : luces) {
        auto* s = raiz->crear<motor::LuzSol>("luz");
        s->poner_rotacion_euler(glm::radians(glm::vec3(l.giro.x, l.giro.y, l.giro.z)));
        s->energia = l.energia;
        s->color = l.color;
        s->sombras = false;
    }
    _camara = raiz->crear<motor::Camara3D>("camara");
    _camara->poner_fov(FOV);
    _camara->poner_cerca(0.1f);
    _camara->poner_lejos(20);
    _camara->mirar_desde(_cam_pos, {0, ALTO_CAMARA, 0});
    _camara->hacer_actual();

    _giradiscos = raiz->crear<motor::Nodo3D>("giradiscos");
    _disco = crear_aura_suelo(*raiz, "runas", 0.02f);
    _disco->poner_escala({2.2f, 1.0f, 2.2f});

    _brasas = raiz->crear<motor::EmisorParticulas>("brasas");
    _brasas->poner_ajustes(chispas(30, 2.6f, {0.9f, 0.05f, 0.9f}, 0.35f, 0.55f, 0.012f));
    _brasas->poner_emitiendo(true);
    _estallido = raiz->crear<motor::EmisorParticulas>("estallido");
    auto a = chispas(80, 1.4f, {0.35f, 0.1f, 0.35f}, 2.2f, 3.8f, 0.016f);
    a.un_disparo = true;
    a.explosividad = 0.85f;
    _estallido->poner_ajustes(a);
    _estallido->poner_emitiendo(false);

    _destello = raiz->crear<motor::LuzPunto>("destello");
    _destello->poner_posicion({0, 1.3f, 0.6f});
    _destello->alcance = 4.5f;
    _destello->energia = 0;

    _pilar = raiz->crear<motor::InstanciaMalla>("pilar");
    _pilar->poner_malla(motor::Malla::desde(motor::primitivas::cilindro(0.55f, 0.75f, 4.0f)));
    auto m = std::make_shared<motor::MaterialEstandar>();
    auto& p = m->editar();
    p.sin_sombreado = true;
    p.transparencia = motor::Transparencia::ALFA;
    p.aditivo = true;
    p.cull = motor::Cara::NINGUNA;
    p.sombra = false;
    _pilar->poner_material(m);
    _pilar->poner_proyecta_sombra(false);
    _pilar->poner_posicion({0, 2.0f, 0});
    _pilar->poner_visible(false);
    _poner_color(_color);
}

void VistaPrevia::_poner_color(const motor::Color& c) {
    _color = c;
    _fuerza = 0.75f;
    poner_aura_suelo(*_disco, c, _fuerza);
    auto a = _brasas->ajustes();
    a.color = glm::vec4(c.r * 1.6f, c.g * 1.6f, c.b * 1.6f, 1.0f);
    _brasas->poner_ajustes(a);
    auto b = _estallido->ajustes();
    b.color = glm::vec4(c.r * 2.0f, c.g * 2.0f, c.b * 2.0f, 1.0f);
    _estallido->poner_ajustes(b);
    _destello->color = {c.r, c.g, c.b};
    if (auto* m = dynamic_cast<motor::MaterialEstandar*>(_pilar->material().get()))
        m->poner_albedo({c.r, c.g, c.b, 0.0f});
}

// ------------------------------------------------------------------ calls

void VistaPrevia::poner(int clase, const motor::Valor& look) {
    // The figure wears a class's default appearance and base clothes where the look leaves them out.
    const motor::Valor l = Aspecto::vestido_de_clase(look, clase);
    std::string nombre = Elenco::cuerpo(clase, l);
    const motor::Recursos& rec = motor::Recursos::global();
    if (nombre.empty() || !rec.existe("models/" + nombre + ".glb")) nombre = "heroe";
    const bool nuevo = nombre != _modelo || !_figura;
    if (nuevo) {
        if (_figura) {
            borrar_nodo(_figura);
            _figura = nullptr;
        }
        auto* f = _giradiscos->crear<Figura>("figura");
        if (!f->montar_nombre(nombre, "personaje")) {
            motor::avisar("[vista] no se pudo cargar models/" + nombre + ".glb");
            borrar_nodo(f);
            _modelo.clear();
        } else {
            _figura = f;
            _modelo = nombre;
            _figura->en_bucle("reposo", true);
            _figura->animar("reposo", true);
        }
    }
    if (clase >= 1 && clase <= 7) _poner_color(COLOR_CLASE[static_cast<std::size_t>(clase - 1)]);
    if (_figura) {
        motor::Valor vestido = l.copia();
        vestido.borrar("mon");
        vestido.borrar("pet");
        _figura->vestir(vestido);
        // The weapon and the clothes come with the dressing: fit what is worn,
        // when it is something else; colours alone leave the shape as it was.
        std::vector<std::shared_ptr<motor::Malla>> forma = _forma_vestida();
        if (nuevo || forma != _forma) {
            _forma = std::move(forma);
            _encuadrar();
        }
    }
}

// Every visible mesh of the figure but the wings'. Spread wide, wings may
// leave the picture, as a cape's hem may, rather than shrink the figure
// they are worn by.
void VistaPrevia::_cada_malla(const std::function<void(const motor::InstanciaMalla&)>& f) const {
    const motor::Nodo* alas = _figura->equipo_modelo("alas");
    auto en_alas = [alas](const motor::Nodo* n) {
        for (; alas && n; n = n->padre())
            if (n == alas) return true;
        return false;
    };
    _figura->recorrer([&](motor::Nodo& n) {
        auto* mi = dynamic_cast<motor::InstanciaMalla*>(&n);
        if (mi && mi->malla() && mi->visible_en_arbol() && !en_alas(mi)) f(*mi);
    });
}

// What the figure wears, as the meshes it shows: re-coloured pieces are made
// anew on the same meshes, other equipment brings other ones.
std::vector<std::shared_ptr<motor::Malla>> VistaPrevia::_forma_vestida() const {
    std::vector<std::shared_ptr<motor::Malla>> r;
    _cada_malla([&](const motor::InstanciaMalla& mi) { r.push_back(mi.malla()); });
    return r;
}

// The figure as it stands now: every mesh of _cada_malla, skinned in its
// present pose, in the turntable's frame; its box and its points seen from above.
void VistaPrevia::_medir_pose(motor::CajaEjes& caja, std::vector<glm::vec2>& planta) const {
    const glm::mat4 al_giradiscos = glm::inverse(_giradiscos->global());
    _cada_malla([&](const motor::InstanciaMalla& mi) {
        const glm::mat4 m = al_giradiscos * mi.global();
        auto* mm = dynamic_cast<const motor::MallaModelo*>(&mi);
        for (std::size_t s = 0; s < mi.malla()->num_superficies(); ++s) {
            const motor::ArreglosMalla a = mm ? mm->arreglos_deformados(s) : mi.malla()->arreglos(s);
            for (const glm::vec3& p : a.posiciones) {
                const glm::vec3 q(m * glm::vec4(p, 1.0f));
                caja.crecer(q);
                planta.emplace_back(q.x, q.z);
            }
        }
    });
}

// Fits the figure in the picture by its posed shape, not by the mesh's bind
// box (arms spread, the weapon left out): the idle clip's height becomes
// ALTO_FIGURA, unless some point of it (a sword held out) would then leave
// the picture's sides at some turn of the turntable; then it is made smaller.
void VistaPrevia::_encuadrar() {
    if (!_figura) return;
    ++_encuadres;
    _figura->poner_escala(1.0f);
    _figura->poner_posicion({0, 0, 0});
    motor::CajaEjes caja;
    std::vector<glm::vec2> planta;
    motor::ReproductorAnimacion* an = _figura->animador;
    const std::string reposo = an ? an->actual() : std::string();
    if (!an || reposo.empty()) {
        _medir_pose(caja, planta);
    } else {
        for (int i = 0; i < MUESTRAS_POSE; ++i) {
            an->buscar(an->duracion() * i / MUESTRAS_POSE);
            _medir_pose(caja, planta);
        }
        an->buscar(0.0);
    }
    if (caja.vacia() || caja.tamano().y < 0.2f) {
        _apuntar_cara(caja.vacia() ? ALTO_FIGURA : caja.max.y);
        return;
    }
    const float k = std::min(ALTO_FIGURA / caja.tamano().y, escala_libre(planta));
    _figura->poner_escala(k);
    _figura->poner_posicion({0, -caja.min.y * k, 0});
    _apuntar_cara(caja.tamano().y * k);
}

// Where the close-ups look: a figure made smaller to keep a held-out weapon
// in the picture has its head lower than a whole-height one, and a close-up
// at the standing height would frame the air above it. The face is the head
// bone's height in the idle pose plus a little, or near the top of a figure
// without one; the distances shrink with the figure, so the head fills the
// picture as much as a whole-height figure's does.
void VistaPrevia::_apuntar_cara(float alto) {
    _medida = std::clamp(alto / ALTO_FIGURA, 0.3f, 1.0f);
    _cara_y = CARA_ALTO * _medida;
    if (motor::Esqueleto* esq = _figura ? _figura->esqueleto() : nullptr)
        if (const int h = esq->buscar_hueso("Head"); h >= 0) {
            esq->actualizar();
            const glm::mat4 m = glm::inverse(_giradiscos->global()) * esq->global() * esq->pose_global(h);
            const float y = m[3].y + CARA_SOBRE_HUESO * _medida;
            if (y > 0.3f * alto && y < alto + 0.1f) _cara_y = y;
        }
}

// The largest scale at which every point, seen from above, stays inside the
// picture's sides at every turn: turned by θ a point (x, z) stands at x′
// across and z′ toward the camera, and in view while k·|x′| ≤ w·(D − k·z′),
// w the half-width tangent and D the camera's distance; a small margin is kept.
float VistaPrevia::escala_libre(const std::vector<glm::vec2>& planta) {
    const float w = 0.96f * std::tan(glm::radians(FOV) / 2) * static_cast<float>(ANCHO) / static_cast<float>(ALTO);
    constexpr int GIROS = 72;
    float k = 1e9f;
    for (int j = 0; j < GIROS; ++j) {
        const float t = static_cast<float>(2 * PI) * static_cast<float>(j) / GIROS, c = std::cos(t), s = std::sin(t);
        for (const glm::vec2& p : planta) {
            const float x = p.x * c + p.y * s, z = -p.x * s + p.y * c;
            const float d = std::abs(x) + w * z;
            if (d > 1e-6f) k = std::min(k, w * DISTANCIA / d);
        }
    }
    return k;
}

// Close to the face, a weapon or shield held out in front would stand
// between the camera and the face: they are hidden until the camera is back.
void VistaPrevia::_manos_libres(bool con_armas) {
    if (!_figura) return;
    for (const char* ranura : {"arma", "escudo"})
        if (motor::Nodo3D* n = _figura->equipo_modelo(ranura)) n->poner_visible(con_armas);
}

double VistaPrevia::angulo() const { return _reloj * 2 * PI / VUELTA + _giro; }

// The turn target that brings the turntable to the front view (π) the shorter way.
double VistaPrevia::_al_frente() const { return _giro + envolver(PI - angulo()); }

void VistaPrevia::presentar(int clase) {
    const char* pose = pose_de(clase);
    if (!_figura || !_figura->animador || !_figura->animador->tiene_animacion(pose)) return;
    _giro_meta = _al_frente();
    _pausa = 3.0;
    _figura->en_bucle(pose, false);
    _figura->animar(pose, true);
    _pres = 0;
    _estallido->reiniciar();
    _estallido->poner_emitiendo(true);
    _pilar->poner_visible(true);
    const auto clip = _figura->animador->animacion(pose);
    _vuelta_reposo = 0.95 * (clip ? clip->duracion() : 1.0);
}

void VistaPrevia::enfocar_cara(double seg) {
    _zoom_meta = 1;
    _giro_meta = _al_frente();
    _pausa = seg + 1.5;
    _cara_t = seg;
}

void VistaPrevia::girar(double rad) {
    _giro_meta += rad;
    _pausa = 5.0;
}

void VistaPrevia::acercar(double d) {
    _zoom_meta = std::clamp(_zoom_meta + d, 0.0, 1.0);
    _pausa = 5.0;
}

void VistaPrevia::de_nuevo() {
    _zoom_meta = 0;
    _giro_meta = 0;
    _giro = 0;
    _reloj = 0;
    _pausa = 0;
}

void VistaPrevia::prender(bool si) {
    if (si == _prendida) return;
    _prendida = si;
    // Without its target the view would draw into the window: it shows only once the target exists.
    _vista->poner_visible(si && _destino);
    _vista->poner_modo_pausa(si ? motor::ModoPausa::HEREDAR : motor::ModoPausa::NUNCA);
    poner_proceso(si);
}

bool VistaPrevia::_hacer_destino() {
    if (_destino) return true;
    auto v = motor::VistaTextura::crear(ANCHO, ALTO);
    if (!v) return false;
    _destino = std::move(v);
    _vista->poner_destino(_destino);
    _vista->poner_visible(_prendida);
    return true;
}

// ------------------------------------------------------------------ every frame

void VistaPrevia::paso(double dt) {
    if (!_prendida) return;
    if (_pres >= 0) {
        _pres += dt;
        const double k2 = std::clamp(_pres / 0.25, 0.0, 1.0) * std::clamp((1.8 - _pres) / 1.2, 0.0, 1.0);
        _destello->energia = static_cast<float>(3.5 * k2);
        if (auto* m = dynamic_cast<motor::MaterialEstandar*>(_pilar->material().get()))
            m->poner_albedo({_color.r, _color.g, _color.b, static_cast<float>(0.22 * k2)});
        const float ancho = static_cast<float>(1 + 0.4 * _pres);
        _pilar->poner_escala({ancho, static_cast<float>(std::clamp(3 * _pres, 0.05, 1.0)), ancho});
        _fuerza = static_cast<float>(0.75 + 1.6 * k2);
        poner_aura_suelo(*_disco, _color, _fuerza);
        if (_pres > 1.8) {
            _pres = -1;
            _pilar->poner_visible(false);
        }
    }
    if (_cara_t > 0) {
        _cara_t -= dt;
        if (_cara_t <= 0) {
            _cara_t = 0;
            _zoom_meta = 0;
        }
    }
    if (_vuelta_reposo > 0) {
        _vuelta_reposo -= dt;
        if (_vuelta_reposo <= 0 && _figura) {
            _vuelta_reposo = 0;
            _figura->animar("reposo", true);
        }
    }
    if (_pausa > 0)
        _pausa = std::max(0.0, _pausa - dt);
    else
        _reloj += dt;
    const double k = 1 - std::pow(0.001, dt);
    _giro += (_giro_meta - _giro) * k;
    _zoom += (_zoom_meta - _zoom) * k;
    _giradiscos->poner_rotacion(glm::angleAxis(static_cast<float>(angulo()), glm::vec3(0, 1, 0)));
    _cara += ((_cara_t > 0 ? 1.0 : 0.0) - _cara) * k;
    _manos_libres(_cara < 0.3);
    // The zoomed and face heights and distances are a whole-height figure's,
    // taken down to the figure's own size and head.
    const double m = _medida;
    double alto = std::lerp(static_cast<double>(ALTO_CAMARA), PECHO_ALTO * m, _zoom);
    double dist = std::lerp(static_cast<double>(DISTANCIA), PECHO_DISTANCIA * m, _zoom);
    alto = std::lerp(alto, static_cast<double>(_cara_y), _cara);
    dist = std::lerp(dist, CARA_DISTANCIA * m, _cara);
    _cam_pos = {0.0f, static_cast<float>(alto), static_cast<float>(dist)};
    _camara->mirar_desde(_cam_pos, {0.0f, static_cast<float>(alto), 0.0f});
    // In the game the window's context is current on the main thread: the target is made on the first frame.
    if (!_destino)
        if (motor::Bucle* b = motor::Bucle::actual(); (b && b->ventana()) || motor::hay_contexto_gl()) _hacer_destino();
    _seguir_calentando();
}

// ------------------------------------------------------------------ warm-up

void VistaPrevia::calentar_en_cuadros() {
    _calentando = true;
    _cuadros_calentando = 0;
    _vista->opciones.presupuesto_estrenos_ms = ESTRENOS_POR_CUADRO_MS;
    _fondo = motor::Renderizador3D::global().estrenos_en_fondo();
}

// The view draws after the steps of a frame: from the second step on, its
// figures are those of the frame before.
void VistaPrevia::_seguir_calentando() {
    if (!_calentando || !_destino) return;
    if (_cuadros_calentando > 0 && _vista->estadisticas().estrenos_pendientes == 0) {
        _terminar_calentado();
        return;
    }
    ++_cuadros_calentando;
}

void VistaPrevia::_terminar_calentado() {
    _calentando = false;
    _vista->opciones.presupuesto_estrenos_ms = 0.0;
    _fondo.reset();
}

// ------------------------------------------------------------------ picture

std::shared_ptr<motor::Textura> VistaPrevia::textura() const { return _destino ? _destino->textura() : nullptr; }

bool VistaPrevia::dibujar_ahora() {
    if (!_hacer_destino()) return false;
    const double presupuesto = _vista->opciones.presupuesto_estrenos_ms;
    _vista->opciones.presupuesto_estrenos_ms = 0.0;
    const bool r = _vista->dibujar_ahora();
    _vista->opciones.presupuesto_estrenos_ms = presupuesto;
    return r;
}

std::optional<motor::Imagen> VistaPrevia::leer() const {
    if (!_destino) return std::nullopt;
    return _destino->leer();
}

}  // namespace velmora
