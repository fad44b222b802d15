#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "motor/animacion/modelo.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/asedio/escena_asedio.h"

namespace velmora {

FigurasEntidades::FigurasEntidades(Entidades& e) : _e(&e) {}

void FigurasEntidades::poner(const motor::Valor& registro, bool monstruo) {
    if (Entidades* e = _e.get()) e->local_poner(registro, monstruo);
}

void FigurasEntidades::mover(std::int64_t id, double x, double z, double velocidad) {
    if (Entidades* e = _e.get()) e->local_mover(id, x, z, velocidad);
}

void FigurasEntidades::vida(std::int64_t id, double fraccion) {
    if (Entidades* e = _e.get()) e->local_vida(id, fraccion);
}

void FigurasEntidades::pega(std::int64_t id, glm::vec3 hacia, std::string_view clip) {
    if (Entidades* e = _e.get()) e->local_pega(id, hacia, clip);
}

void FigurasEntidades::caer(std::int64_t id, bool cae) {
    if (Entidades* e = _e.get()) e->local_caer(id, cae);
}

void FigurasEntidades::quitar(std::int64_t id) {
    if (Entidades* e = _e.get()) e->local_quitar(id);
}

void FigurasEntidades::limpiar() {
    if (Entidades* e = _e.get()) e->locales_limpiar();
}

std::string FigurasEntidades::preparar(const motor::Valor& tipo) {
    Entidades* e = _e.get();
    return e ? e->local_preparar(tipo) : std::string();
}

// A hero's body is the model of its look's style and skin. The actors
// register the styles' plain bodies when the world is built and a skin
// variant only when a figure first wears it: for one not yet registered the
// variant's file is loaded now (the cache keeps it for that first figure)
// and the style's plain body, of the same build and the same worn pieces,
// is the one shown.
std::string FigurasEntidades::cuerpo(const motor::Valor& registro) {
    Pool* pool = Pool::uno();
    if (!_e || !pool) return {};
    const int clase = registro.ent("c", 1);
    motor::Valor lk = registro.obtener("lk");
    if (!lk.es_dic()) lk = motor::Valor::nuevo_dic();
    const std::string modelo = Elenco::cuerpo(clase, lk);
    if (pool->tiene_fabrica("fig:" + modelo)) return modelo;
    if (Elenco::existe_modelo(modelo)) motor::Modelo::cargar("models/" + modelo + ".glb");
    const int estilo = Aspecto::de_look(lk, clase)[Aspecto::Parte::ESTILO];
    if (estilo < 0 || estilo >= static_cast<int>(Aspecto::ESTILOS.size())) return {};
    const std::string llano(Aspecto::ESTILOS[static_cast<std::size_t>(estilo)].m);
    return !llano.empty() && pool->tiene_fabrica("fig:" + llano) ? llano : std::string();
}

void FigurasEntidades::vestir(motor::Nodo& figura, const motor::Valor& look) {
    if (auto* f = dynamic_cast<Figura*>(&figura)) f->vestir(look);
}

// As the actors give a person's figure back to the pool.
void FigurasEntidades::desvestir(motor::Nodo& figura) {
    if (auto* f = dynamic_cast<Figura*>(&figura)) f->desequipar_todo();
}

std::optional<glm::vec3> FigurasEntidades::posicion(std::int64_t id) const {
    if (Figura* f = _e ? _e->figura(id) : nullptr) return f->posicion_global();
    return std::nullopt;
}

float FigurasEntidades::escala(std::int64_t id) const {
    if (Figura* f = _e ? _e->figura(id) : nullptr) return f->escala().y;
    return 1.0f;
}

void FigurasEntidades::animar(std::int64_t id, const std::string& clip, bool forzar) {
    if (Figura* f = _e ? _e->figura(id) : nullptr) f->animar(clip, forzar);
}

void FigurasEntidades::brillo(std::int64_t id, glm::vec3 color, float fuerza, float pulso) {
    if (Figura* f = _e ? _e->figura(id) : nullptr)
        f->brillo_contorno(motor::Color(color.x, color.y, color.z), fuerza, pulso);
}

}  // namespace velmora
