/*
 * Builds the hero's animated figure from a body model and passes the scene's calls for animation,
 * facing, step rhythm and outfit on to it. crear() gets the model name from modelo_de(), mounts
 * the model and returns a node whose _figura is already set, which is why the forwarding methods
 * use that pointer without a test. The figure is a child of this node and is owned by it; _figura
 * merely points at it.
 */
#include "world/mundo/heroe_figura.h"

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/figura.h"

namespace velmora {

std::string HeroeFigura::modelo_de(int clase, const motor::Valor& look) {
    std::string nombre = Elenco::cuerpo(clase, Aspecto::vestido_de_clase(look, clase));
    // "heroe" is not looked up here, so crear() has to test the final path again.
    if (nombre.empty() || !motor::Recursos::global().existe("models/" + nombre + ".glb")) nombre = "heroe";
    return nombre;
}

std::unique_ptr<HeroeFigura> HeroeFigura::crear(int clase, const motor::Valor& look, std::string* ruta) {
    const std::string nombre = modelo_de(clase, look);
    // Written before the checks, so a caller that gets nothing back still learns which file was
    // tried.
    if (ruta) *ruta = "models/" + nombre + ".glb";
    if (!motor::Recursos::global().existe("models/" + nombre + ".glb")) return nullptr;
    std::unique_ptr<HeroeFigura> h(new HeroeFigura(clase));
    h->poner_meta("modelo", nombre);
    auto f = std::make_unique<Figura>("figura");
    f->es_heroe = true;
    if (!f->montar_nombre(nombre, "personaje")) return nullptr;
    f->poner_meta("modelo", nombre);
    for (const char* a : {"reposo", "caminar", "correr", "nadar"}) f->en_bucle(a, true);
    f->animar("reposo");
    h->_figura = static_cast<Figura*>(h->agregar(std::move(f)));
    return h;
}

void HeroeFigura::animar(const std::string& nombre, bool forzado, double bloqueo) {
    _figura->animar(nombre, forzado, bloqueo);
}
void HeroeFigura::vestir(const motor::Valor& look) {
    // An empty look is a hero with nothing chosen yet: it wears its class's default, as other players do.
    if (look.es_dic()) _figura->vestir(Aspecto::vestido_de_clase(look, _clase));
}
void HeroeFigura::mirar_hacia(glm::vec3 direccion) { _figura->mirar_hacia(direccion); }
void HeroeFigura::ritmo_paso(float velocidad) { _figura->ritmo_paso(velocidad); }
float HeroeFigura::alto_extra() const { return static_cast<float>(_figura->alto_extra()); }
const std::string& HeroeFigura::animacion() const { return _figura->anim_actual; }

}  // namespace velmora
