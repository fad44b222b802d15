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
