// Elenco as a service: the guide catalogue and the shared animations of the run.
#include "core/catalogo/animaciones_compartidas.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"

namespace velmora {

// Both parts are created with the node and neither pointer is reset here, so the forwarding
// methods below use them without a null check.
Elenco::Elenco()
    : motor::Nodo("Elenco"),
      _guia(std::make_unique<CatalogoGuia>()),
      _animaciones(std::make_unique<AnimacionesCompartidas>()) {}

// The destructor is defined here because the header only forward-declares the two held classes,
// and unique_ptr needs their full types to delete them.
Elenco::~Elenco() = default;

// The result is null when no tree is running as well as when the lookup finds no such service, so
// a caller must test it before use.
Elenco* Elenco::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Elenco>("Elenco") : nullptr;
}

void Elenco::bajar_guia(std::function<void()> listo, const motor::ConVida* dueno) {
    _guia->bajar_guia(std::move(listo), dueno);
}
const motor::Valor& Elenco::guia() const { return _guia->guia(); }
motor::Valor Elenco::mapas() const { return _guia->mapas(); }
motor::Valor Elenco::constante(std::string_view nombre, const motor::Valor& def) const {
    return _guia->constante(nombre, def);
}
const std::vector<SkillInfo>& Elenco::poderes_de(int clase) const { return _guia->poderes_de(clase); }
const SkillInfo* Elenco::poder(std::string_view id) const { return _guia->poder(id); }
std::string Elenco::clave_de_clase(int clase) const { return _guia->clave_de_clase(clase); }
void Elenco::poderes_de_prueba() { _guia->poderes_de_prueba(); }

motor::BibliotecaPtr Elenco::biblioteca_para(std::string_view modelo, const motor::Esqueleto* esqueleto) {
    return _animaciones->biblioteca_para(modelo, esqueleto);
}
const motor::Esqueleto* Elenco::esqueleto_fuente() { return _animaciones->esqueleto_fuente(); }

}  // namespace velmora
